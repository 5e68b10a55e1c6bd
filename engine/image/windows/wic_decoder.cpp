// Rasters through WIC: the frame converted to 8-bit BGRA, premultiplied by
// us (as on Linux) and reduced a band of rows at a time.
#include "image/windows/wic_decoder.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/image_data.h"
#include "image/row_reducer.h"
#include "image/windows/com_scope.h"

namespace engine::codecs::wic {
namespace {

template <class T>
using Com = Microsoft::WRL::ComPtr<T>;

// Rows copied out of the decoder at once.
constexpr int kBandRows = 16;

}  // namespace

Image decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget,
             const char* format) {
  const std::string invalid = std::string("Invalid image data (") + format + ")";
  auto check = [&](HRESULT hr) {
    if (FAILED(hr)) throw Error(invalid, Error::Kind::format);
  };
  if (bytes.size() > 0xFFFFFFFFu) throw Error(invalid, Error::Kind::format);
  ComScope com;
  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))) {
    throw Error("Images cannot be decoded (the Windows Imaging Component is missing)", Error::Kind::format);
  }
  Com<IWICStream> stream;
  check(factory->CreateStream(&stream));
  // WIC only reads from the memory.
  check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), DWORD(bytes.size())));
  Com<IWICBitmapDecoder> decoder;
  check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
  Com<IWICBitmapFrameDecode> frame;
  check(decoder->GetFrame(0, &frame));
  UINT w = 0, h = 0;
  check(frame->GetSize(&w, &h));
  if (w == 0 || h == 0 || std::uint64_t(w) * h > kMaxPixels) {
    throw Error(std::string("Invalid image data (too large)"), Error::Kind::format);
  }
  const PixelSize target = rasterTargetSize(int(w), int(h), options);
  // The decoder's own copy of the picture (WIC decodes a frame whole before
  // handing out rows): counted before it is made.
  budget.take(std::size_t(w) * std::size_t(h) * sizeof(std::uint32_t));
  Com<IWICFormatConverter> converter;
  check(factory->CreateFormatConverter(&converter));
  check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                              WICBitmapPaletteTypeCustom));
  RowReducer reducer(int(w), int(h), target.width, target.height, budget);
  const int band = std::min<int>(kBandRows, int(h));
  budget.take(std::size_t(w) * std::size_t(band) * sizeof(std::uint32_t));
  std::vector<std::uint32_t> rows(std::size_t(w) * std::size_t(band));
  for (UINT y = 0; y < h; y += UINT(band)) {
    const UINT n = std::min<UINT>(UINT(band), h - y);
    const WICRect rect{0, INT(y), INT(w), INT(n)};
    check(converter->CopyPixels(&rect, w * 4, UINT(std::size_t(w) * n * 4), reinterpret_cast<BYTE*>(rows.data())));
    for (UINT i = 0; i < n; ++i) {
      std::uint32_t* row = rows.data() + std::size_t(i) * w;
      premultiplyRow(row, int(w));
      reducer.addRow(row);
    }
  }
  return reducer.finish();
}

}  // namespace engine::codecs::wic
