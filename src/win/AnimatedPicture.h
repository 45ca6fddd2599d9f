// A child window that plays an animated GIF of this module, each frame for as long as the GIF says.
#pragma once

#include "win/Handle.h"
#include "win/Window.h"

#include <span>
#include <vector>

// Belongs to the thread that creates it; its frames change on timers of that thread.
class CAnimatedPicture : public Window
{
public:
    ~CAnimatedPicture() override;

    // A hidden child, with no picture yet.
    bool Create(HWND parent, int controlId);
    // Decodes every frame, and starts to play when there are several. False, and no picture, when it cannot be read.
    bool Load(std::span<const std::uint8_t> gif);
    bool LoadGifResource(int resourceId);

    // The size of the picture; zero without one.
    SIZE PictureSize() const { return m_size; }
    size_t FrameCount() const { return m_frames.size(); }

    // Hides the window once the time is up.
    void HideAfter(UINT ms);

    static constexpr UINT_PTR HideTimer = 1;
    // Moves on to the next frame.
    static constexpr UINT_PTR FrameTimer = 2;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Frame
    {
        UniqueBitmap bitmap; // premultiplied BGRA
        UINT delayMs;
    };

    void ShowFrame(size_t index);

    std::vector<Frame> m_frames;
    size_t m_current = 0;
    SIZE m_size{};
};
