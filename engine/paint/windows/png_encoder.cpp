// PNG encoding with WIC's encoder.
#include "engine/paint/png_encoder.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include "engine/error.h"
#include "paint/windows/d2d_surface.h"

namespace engine {

std::vector<std::uint8_t> encodePng(const Image& image) {
  if (image.isEmpty()) return {};
  using d2d::Com;
  const int w = image.width(), h = image.height();
  // 8-bit RGBA, not premultiplied, as Linux's encoder writes (BGRA in
  // memory for WIC).
  std::vector<std::uint32_t> straight(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) straight[std::size_t(y) * std::size_t(w) + std::size_t(x)] = image.pixelAt(x, y).value;
  }
  IWICImagingFactory* wic = d2d::imaging();
  Com<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return {};
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (FAILED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(UINT(w), UINT(h))) || FAILED(frame->SetPixelFormat(&format)) ||
      format != GUID_WICPixelFormat32bppBGRA ||
      FAILED(frame->WritePixels(UINT(h), UINT(w) * 4, UINT(straight.size() * 4),
                                reinterpret_cast<BYTE*>(straight.data()))) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return {};
  }
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return {};
  std::vector<std::uint8_t> bytes(std::size_t(stat.cbSize.QuadPart));
  const LARGE_INTEGER start{};
  ULONG read = 0;
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream->Read(bytes.data(), ULONG(bytes.size()), &read)) || read != bytes.size()) {
    return {};
  }
  return bytes;
}

}  // namespace engine
