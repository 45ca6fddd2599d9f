#pragma once

// What draws the plug-in's part of the host's user interface.
class CUIPainter
{
public:
    CUIPainter() = default;
    CUIPainter(const CUIPainter&) = delete;
    CUIPainter& operator=(const CUIPainter&) = delete;
    virtual ~CUIPainter() = default;

    // Builds what the painter shows; false when the host would not have it.
    virtual bool Paint() { return false; }
};
