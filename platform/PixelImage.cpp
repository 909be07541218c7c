/*
 * Wraps a PixelBuffer's memory in a QImage, either borrowed or owned through Qt's cleanup
 * callback.
 */
#include "platform/PixelImage.h"

#include <utility>

namespace {

QImage ImageOverMemory(PixelBuffer& buffer, QImageCleanupFunction cleanup, void* cleanupInfo)
{
    // The stride counts 32-bit pixels while QImage wants bytes: 100 becomes 400.
    return QImage(reinterpret_cast<uchar*>(buffer.Bits()), buffer.Width(), buffer.Height(),
                  static_cast<qsizetype>(buffer.Stride() * sizeof(std::uint32_t)), QImage::Format_RGB32, cleanup,
                  cleanupInfo);
}

void DeleteBuffer(void* buffer)
{
    delete static_cast<PixelBuffer*>(buffer);
}

} // namespace

QImage ImageOver(PixelBuffer& buffer)
{
    if (buffer.Empty())
        return QImage();
    return ImageOverMemory(buffer, nullptr, nullptr);
}

QImage ImageTakingOver(PixelBuffer buffer)
{
    if (buffer.Empty())
        return QImage();
    // The parameter ends with this call, so the buffer moves to the heap until DeleteBuffer frees
    // it.
    auto* owned = new PixelBuffer(std::move(buffer));
    return ImageOverMemory(*owned, DeleteBuffer, owned);
}
