#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector.h"

// A readable listing of every UI node, for tests, bug reports and `sabre-sim --dump-ui`.
struct UiNodeInfo {
    std::string path;                  // names from the canvas root
    std::vector<std::string> aliases;  // registered paths
    std::string kind;                  // "Button", "Slider", "Image", "Label", "Canvas" or "Node"
    int depth = 0;
    bool active = false;  // active in the hierarchy
    bool shown = false;   // active, no zero scale and no zero-alpha group on the way up
    std::string text;     // a label's text
    Vector3 scale;        // local scale
    float alpha = 1.0f;   // the graphic's alpha times the groups' alpha
    bool hasFill = false;
    float fillAmount = 0.0f;
    bool hasValue = false;
    float value = 0.0f;  // a slider's value
    bool selectable = false;
    bool interactable = false;
};

class UiDump {
public:
    // Lays the canvases out first, then lists their nodes depth first.
    static std::vector<UiNodeInfo> Describe();
    // One indented line per node.
    static std::string Text();
    // One JSON object per line.
    static std::string JsonLines();
};
