/*
 * Obtains, adopts, moves and frees the memory behind a picture. The constructors set the pixel
 * pointer and size only after every check has passed, so a refused size or failed allocation
 * leaves the buffer empty. m_ownedBytes and m_mapped record where the memory came from, and
 * Release reads them to choose munmap, free or neither.
 */
#include "device/PixelBuffer.h"

#include <cstdlib>
#include <limits>
#include <utility>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

#ifdef __linux__
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// A picture's memory is first touched by its background fill, a page fault per 4 KB page. Memory
// aligned to huge pages and marked for them costs a 1920x1080 picture four faults, not two thousand.
// Fresh anonymous pages read as zero.
void* MapHugePages(std::size_t bytes)
{
    // One spare huge page guarantees an aligned start inside the mapping. If mapped lies 0x1000
    // past a boundary, head is 0x1FF000 and the tail given back is 0x1000.
    const std::size_t span = bytes + kHugePage;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t head = aligned - start;
    if (head != 0)
        munmap(mapped, head);
    if (span - head > bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), span - head - bytes);
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}
#endif

} // namespace

PixelBuffer::PixelBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Room to round up to whole huge pages and to index any pixel with a ptrdiff_t.
    if (pixels > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / 8)
        return;
    std::size_t bytes = pixels * sizeof(std::uint32_t);
    void* memory = nullptr;
#ifdef __linux__
    if (bytes >= kHugePage) {
        // 1920x1080 needs 8,294,400 bytes and becomes 8,388,608, four huge pages; munmap later
        // takes this rounded length.
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        memory = MapHugePages(bytes);
        m_mapped = memory != nullptr;
    }
#endif
    if (memory == nullptr) {
        // A failed mapping falls back to the exact size, zeroed by calloc as fresh pages are.
        bytes = pixels * sizeof(std::uint32_t);
        memory = std::calloc(pixels, sizeof(std::uint32_t));
    }
    if (memory == nullptr)
        return;
    m_pixels = static_cast<std::uint32_t*>(memory);
    m_width = width;
    m_height = height;
    m_stride = width;
    m_ownedBytes = bytes;
}

PixelBuffer::PixelBuffer(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride)
{
    // Refused arguments leave the buffer empty. Accepted memory keeps m_ownedBytes at 0, so
    // Release leaves it to the caller.
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width)
        return;
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_stride = stride;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
{
    // The fields still hold their empty defaults, which other receives.
    Swap(other);
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    if (this != &other) {
        // Released before the swap, so other ends up empty instead of holding the old pixels.
        Release();
        Swap(other);
    }
    return *this;
}

void PixelBuffer::Swap(PixelBuffer& other) noexcept
{
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_stride, other.m_stride);
    std::swap(m_ownedBytes, other.m_ownedBytes);
    std::swap(m_mapped, other.m_mapped);
}

PixelBuffer::~PixelBuffer()
{
    Release();
}

void PixelBuffer::Release()
{
    if (m_ownedBytes != 0) {
#ifdef __linux__
        if (m_mapped)
            munmap(m_pixels, m_ownedBytes);
        else
#endif
            std::free(m_pixels);
    }
    m_pixels = nullptr;
    m_width = m_height = 0;
    m_stride = 0;
    m_ownedBytes = 0;
    m_mapped = false;
}
