#include "win/AnimatedPicture.h"

#include "win/Com.h"
#include "win/Module.h"
#include "win/PaintDC.h"

#include <wincodec.h>

#include <algorithm>

namespace
{
constexpr wchar_t ClassName[] = L"VeltraAnimatedPicture";
// A GIF counts its delays in hundredths of a second; browsers play shorter ones at this pace.
constexpr UINT DelayUnitMs = 10;
constexpr UINT ShortestDelayMs = 20;
constexpr UINT DefaultDelayMs = 100;
constexpr UINT LargestSide = 1024;

UINT FrameDelay(IWICBitmapFrameDecode& frame)
{
    ComPtr<IWICMetadataQueryReader> reader;
    PROPVARIANT value;
    PropVariantInit(&value);
    UINT delay = DefaultDelayMs;
    if (SUCCEEDED(frame.GetMetadataQueryReader(&reader)) &&
        SUCCEEDED(reader->GetMetadataByName(L"/grctlext/Delay", &value)) && value.vt == VT_UI2)
        delay = std::max<UINT>(value.uiVal * DelayUnitMs, ShortestDelayMs);
    PropVariantClear(&value);
    return delay;
}

UniqueBitmap ToBitmap(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame, SIZE& size)
{
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(factory.CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(&frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > LargestSide ||
        height > LargestSide)
        return {};

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = static_cast<LONG>(width);
    format.bmiHeader.biHeight = -static_cast<LONG>(height);
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UINT stride = width * 4;
    if (!bitmap || !bits || FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return {};
    size = {static_cast<LONG>(width), static_cast<LONG>(height)};
    return bitmap;
}
} // namespace

CAnimatedPicture::~CAnimatedPicture()
{
    Destroy();
}

bool CAnimatedPicture::Create(HWND parent, int controlId)
{
    if (!Window::Create({.className = ClassName, .style = WS_CHILD | WS_CLIPSIBLINGS, .parent = parent}))
        return false;
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    return true;
}

bool CAnimatedPicture::Load(std::span<const std::uint8_t> gif)
{
    m_frames.clear();
    m_size = {};
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    UINT count = 0;
    if (gif.empty() ||
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(gif.data()), static_cast<DWORD>(gif.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnLoad, &decoder)) ||
        FAILED(decoder->GetFrameCount(&count)))
        return false;

    // Every frame of our pictures covers the whole picture, so each is shown on its own.
    for (UINT index = 0; index < count; ++index)
    {
        ComPtr<IWICBitmapFrameDecode> frame;
        SIZE size{};
        if (FAILED(decoder->GetFrame(index, &frame)))
            break;
        UniqueBitmap bitmap = ToBitmap(*factory.Get(), *frame.Get(), size);
        if (!bitmap)
            break;
        if (m_frames.empty())
            m_size = size;
        m_frames.push_back({std::move(bitmap), FrameDelay(*frame.Get())});
    }
    ShowFrame(0);
    return !m_frames.empty();
}

bool CAnimatedPicture::LoadGifResource(int resourceId)
{
    const std::span<const BYTE> gif = FindResourceBytes(ThisModule(), resourceId, L"GIF");
    return !gif.empty() && Load(gif);
}

void CAnimatedPicture::HideAfter(UINT ms)
{
    if (Handle())
        SetTimer(Handle(), HideTimer, ms, nullptr);
}

void CAnimatedPicture::ShowFrame(size_t index)
{
    if (!Handle() || m_frames.empty())
        return;
    m_current = index % m_frames.size();
    InvalidateRect(Handle(), nullptr, FALSE);
    if (m_frames.size() > 1)
        SetTimer(Handle(), FrameTimer, m_frames[m_current].delayMs, nullptr);
}

LRESULT CAnimatedPicture::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_TIMER:
        if (wParam == HideTimer)
        {
            KillTimer(Handle(), HideTimer);
            ShowWindow(Handle(), SW_HIDE);
        }
        else if (wParam == FrameTimer)
        {
            ShowFrame(m_current + 1);
        }
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        const PaintDC dc(Handle());
        if (dc && m_current < m_frames.size())
        {
            const UniqueHandle<HDC, DeleteDC> source(CreateCompatibleDC(dc.Get()));
            const HGDIOBJ old = SelectObject(source.Get(), m_frames[m_current].bitmap.Get());
            BitBlt(dc.Get(), 0, 0, m_size.cx, m_size.cy, source.Get(), 0, 0, SRCCOPY);
            SelectObject(source.Get(), old);
        }
        return 0;
    }
    default:
        return DefWindowProcW(Handle(), message, wParam, lParam);
    }
}
