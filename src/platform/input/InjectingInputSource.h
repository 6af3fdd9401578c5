#pragma once
#include <vector>

#include "platform/input/InputSource.h"

// Input queued by tests and the simulator, frame by frame. Events pushed go into the batch being
// built; NextFrame() starts the batch for the frame after. Each poll hands over one batch.
//
//   auto& in = Input::injector();
//   in.MousePress({540, 960});
//   in.NextFrame();
//   in.MouseRelease({540, 960});   // two app.Step() calls deliver a click
class InjectingInputSource : public InputSource {
public:
    void Poll(std::vector<InputEvent>& events) override;

    void Push(const InputEvent& event);
    void NextFrame();
    void Clear();
    // Batches not yet polled, including an empty one being built.
    size_t pendingFrames() const { return frames_.size() - head_; }
    bool empty() const { return pendingFrames() == 0; }

    void MouseMove(Vector2 position);
    // Moves the mouse there first.
    void MousePress(Vector2 position, int button = 0);
    void MouseRelease(Vector2 position, int button = 0);
    // Press and release in the same frame.
    void Click(Vector2 position, int button = 0);
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Down and up in the same frame.
    void KeyTap(Key key);
    void Resize(int width, int height);

private:
    void AddBatch();

    // Pending batches from frames_[head_]; polled batches go back to spare_ with their storage,
    // so a steady stream of frames allocates nothing.
    std::vector<std::vector<InputEvent>> frames_;
    size_t head_ = 0;
    std::vector<std::vector<InputEvent>> spare_;
};
