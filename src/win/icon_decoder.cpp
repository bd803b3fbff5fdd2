/*
 * Decodes a PNG held in memory into 8-bit RGBA pixels through the Windows Imaging Component. The
 * bytes pass through a WIC factory, a memory stream, a decoder, its first frame and a format
 * converter, and the converter copies the pixels into an RgbaImage. Each step that fails ends the
 * decode with that step's name and the HRESULT's text. COM must already be initialised on the
 * calling thread.
 */
#include "win/icon_decoder.h"

#include <wincodec.h>
#include <wrl/client.h>

#include "win/webview2_host.h"

namespace brimle {

Result<RgbaImage> decode_png_with_wic(ByteView png) {
  using Microsoft::WRL::ComPtr;
  using R = Result<RgbaImage>;
  // Failure text is the step, a colon and the HRESULT's description, for example "PNG frame: "
  // followed by the system's wording.
  const auto failed = [](const char* step, HRESULT hr) {
    return R::failure(std::string(step) + ": " + hresult_text(hr));
  };
  ComPtr<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
  if (FAILED(hr)) return failed("WIC", hr);
  ComPtr<IWICStream> stream;
  if (FAILED(hr = factory->CreateStream(&stream))) return failed("WIC stream", hr);
  // The stream reads the PNG where it lies, so the bytes behind the ByteView must stay alive until
  // this function returns.
  if (FAILED(hr = stream->InitializeFromMemory(const_cast<BYTE*>(png.data), static_cast<DWORD>(png.size))))
    return failed("WIC stream", hr);
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(hr = factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)))
    return failed("PNG decoder", hr);
  ComPtr<IWICBitmapFrameDecode> frame;
  // Only frame 0 is decoded; any further frames in the image are ignored.
  if (FAILED(hr = decoder->GetFrame(0, &frame))) return failed("PNG frame", hr);
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(hr = factory->CreateFormatConverter(&converter))) return failed("WIC converter", hr);
  if (FAILED(hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone, nullptr,
                                        0.0, WICBitmapPaletteTypeCustom)))
    return failed("RGBA conversion", hr);
  UINT width = 0;
  UINT height = 0;
  if (FAILED(hr = converter->GetSize(&width, &height)) || width == 0 || height == 0) return failed("PNG size", hr);
  RgbaImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  // A stride of width * 4 with a buffer of the whole image gives unpadded rows from top to bottom,
  // the layout RgbaImage promises.
  if (FAILED(
          hr = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.pixels.size()), image.pixels.data())))
    return failed("PNG pixels", hr);
  return image;
}

}  // namespace brimle
