#pragma once

// The renderer's own test scene: a road with boxes, gates with value labels, a running character
// with a sword, particles and the factor row. It stands in for the game scene where the content
// is not there yet, and serves `--demo`.
void BuildDemoScene();

class UiPainter;
// The demo's captions and product icons, drawn over the world.
void DrawDemoOverlay(UiPainter& painter, int width, int height);
