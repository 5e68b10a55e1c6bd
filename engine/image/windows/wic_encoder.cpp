// One frame into a stream in memory, its bytes copied out.
#include "image/windows/wic_encoder.h"

#include <objbase.h>
#include <wrl/client.h>

#include "image/windows/com_scope.h"

namespace engine::codecs::wic {
namespace {

template <class T>
using Com = Microsoft::WRL::ComPtr<T>;

// The picture's rows as the encoder takes them.
std::vector<std::uint8_t> rows(const Image& image, Pixels pixels, UINT& stride) {
  // BGRA takes four bytes a pixel with alpha last; BGR takes three and leaves alpha out.
  const int w = image.width(), h = image.height();
  const std::size_t channels = pixels == Pixels::bgra ? 4 : 3;
  // WIC's rows are whole 32-bit words.
  stride = UINT((std::size_t(w) * channels + 3) / 4 * 4);
  // Width 5 as BGR needs 15 bytes a row, rounded up to a stride of 16; the padding byte stays
  // zero.
  std::vector<std::uint8_t> out(std::size_t(stride) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = out.data() + std::size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      const Color c = image.pixelAt(x, y);
      std::uint8_t* p = row + std::size_t(x) * channels;
      p[0] = std::uint8_t(c.blue());
      p[1] = std::uint8_t(c.green());
      p[2] = std::uint8_t(c.red());
      if (channels == 4) p[3] = std::uint8_t(c.alpha());
    }
  }
  return out;
}

// Seeks back to the start before reading, because the position follows what was written. A failed
// call or short read gives no bytes.
std::vector<std::uint8_t> streamBytes(IStream& stream) {
  STATSTG stat{};
  if (FAILED(stream.Stat(&stat, STATFLAG_NONAME))) return {};
  std::vector<std::uint8_t> bytes(std::size_t(stat.cbSize.QuadPart));
  const LARGE_INTEGER start{};
  ULONG read = 0;
  if (FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream.Read(bytes.data(), ULONG(bytes.size()), &read)) || read != bytes.size()) {
    return {};
  }
  return bytes;
}

}  // namespace

// The rows are laid out before COM is entered. Any failed COM call returns empty bytes instead of
// throwing.
std::vector<std::uint8_t> encode(const GUID& container, const Image& image, Pixels pixels,
                                 const std::function<void(IPropertyBag2&)>& options) {
  if (image.isEmpty()) return {};
  UINT stride = 0;
  std::vector<std::uint8_t> data = rows(image, pixels, stride);
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> bag;
  const WICPixelFormatGUID wanted = pixels == Pixels::bgra ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
  // SetPixelFormat may swap this for the nearest format the encoder takes; any change means
  // refusal, and the frame is abandoned.
  WICPixelFormatGUID format = wanted;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
      FAILED(factory->CreateEncoder(container, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(&frame, &bag))) {
    return {};
  }
  // The options must be set before frame->Initialize applies the bag; with no bag they are
  // skipped.
  if (options && bag) options(*bag.Get());
  // Size and format come before WritePixels, and the frame's Commit before the encoder's, which
  // finishes the file in the stream.
  if (FAILED(frame->Initialize(bag.Get())) || FAILED(frame->SetSize(UINT(image.width()), UINT(image.height()))) ||
      FAILED(frame->SetPixelFormat(&format)) || format != wanted ||
      FAILED(frame->WritePixels(UINT(image.height()), stride, UINT(data.size()), data.data())) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return {};
  }
  return streamBytes(*stream.Get());
}

}  // namespace engine::codecs::wic
