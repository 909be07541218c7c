#include "tools/SweepFrames.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

#include "device/RasterDC.h"
#include "image/PngEncoder.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "pool/WorkerPool.h"

namespace {

// A frame other than the next to be handed over is not begun while the files waiting to be take
// more than a quarter of a picture's bytes, with eight threads drawing or more, or a share of it
// with fewer: a thirty-second for each. Nor less than this, for a small picture.
constexpr std::size_t kWaitingBytes = std::size_t(1) << 20;
constexpr std::size_t kWaitingShares = 8;
// Threads drawing the frames for each picture they share, at most: a frame holds one for less than
// half its time, so that more would only wait for one, each with the memory of its encoding.
constexpr std::size_t kLanesPerPicture = 3;

// A picture and the workspace that draws into it, kept from frame to frame, so that the surface is
// sampled once for each picture and each angle only projected.
struct Painter
{
    Painter(int width, int height) : dc(width, height) {}
    RasterDC dc;
    CSurfacePlot workspace;
};

enum class Attempt
{
    Drawn,
    Ended,
    NoMemory,
};

class Sweep
{
public:
    Sweep(const PlotRequest& request, std::size_t frames, const FrameSettings& settingsOf, const TakeFrame& take)
        : m_request(request), m_frames(frames), m_settingsOf(settingsOf), m_take(take),
          m_threads(static_cast<std::size_t>(WorkerPool::Threads())),
          m_painters(static_cast<std::size_t>(
              SweepPictures(request.frame.size.cx, request.frame.size.cy, static_cast<int>(m_threads)))),
          m_lanes(std::min(m_threads, kLanesPerPicture * m_painters.size())),
          m_waitingLimit(std::max(static_cast<std::size_t>(request.frame.size.cx) * request.frame.size.cy
                                      * std::min(m_lanes, kWaitingShares) / kWaitingShares,
                                  kWaitingBytes)),
          m_rows(m_threads), m_files(frames), m_drawn(frames, false),
          m_painterLimit(m_painters.size()), m_made(m_painters.size(), false)
    {
    }

    // The first frame is drawn before the threads share out the rest, and with them sharing out its
    // drawing: whatever room their stacks leave, a painter is there to draw with. Then each thread
    // takes the frames in turn.
    SweepEnd Run()
    {
        bool fresh = false;
        bool alone = false;
        if (!AwaitPainter(0, 0, m_first, fresh, alone) || !Draw(m_first, fresh, FrameRequest(0)))
            return SweepEnd::NoMemory;
        if (m_frames == 1)
            Frame(0, 0);
        else
            WorkerPool::Run(static_cast<int>(m_threads),
                            [this](int, int slot) { Lane(static_cast<std::size_t>(slot)); });
        HandOver();
        return m_end;
    }

private:
    // One thread's share: the frames it takes, one at a time. Slot 0 is the calling thread, which
    // hands the files over as they come and, once every frame is taken, stays until each is.
    void Lane(std::size_t slot)
    {
        try {
            if (slot == 0)
                Handing(true);
            else if (!TakeLane())
                return;
            for (;;) {
                if (slot == 0)
                    HandOver();
                std::size_t frame = 0;
                {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    if (Ended() || m_taken == m_frames)
                        break;
                    // The calling thread draws only while few files wait: while the writing is
                    // slower than the drawing, it writes, so that no other thread waits for it.
                    if (slot == 0 && (FileWaiting() || m_waitingBytes > m_waitingLimit / 2)) {
                        if (!FileWaiting())
                            m_changed.wait(lock);
                        continue;
                    }
                    frame = m_taken++;
                }
                Frame(frame, slot);
            }
            if (slot == 0) {
                HandOverAll();
                Handing(false);
            }
        } catch (...) {
            // The threads waiting for this one's frame or painter wait no more.
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_failed = true;
            }
            m_changed.notify_all();
            throw;
        }
    }

    // A thread beyond the lanes keeps its share of the run until every frame is taken, so that the
    // calling thread's own share is there for it to take. false for such a thread.
    bool TakeLane()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The calling thread is one of the lanes.
        if (m_helperLanes + 1 < m_lanes) {
            ++m_helperLanes;
            return true;
        }
        m_changed.wait(lock, [this] { return Ended() || m_taken == m_frames; });
        return false;
    }

    // The first frame is drawn already, by the first painter.
    void Frame(std::size_t frame, std::size_t slot)
    {
        // A frame that finds no memory while others are drawn is tried again alone.
        bool alone = false;
        Attempt attempt = frame == 0 ? Finish(0, m_first, slot) : TryFrame(frame, slot, alone);
        while (attempt == Attempt::NoMemory) {
            if (alone) {
                End(SweepEnd::NoMemory);
                return;
            }
            attempt = TryFrame(frame, slot, alone);
        }
        if (attempt == Attempt::Drawn && slot == 0)
            HandOver();
    }

    // While the calling thread is there to hand files over, a frame waits for them to be; before and
    // after, nothing would hand them over, and none waits.
    void Handing(bool handing)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_handing = handing;
        }
        m_changed.notify_all();
    }

    // On the calling thread, once every frame is taken: hands the frames over as they come.
    void HandOverAll()
    {
        for (;;) {
            HandOver();
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return Ended() || FileWaiting() || m_handed == m_frames; });
            if (Ended() || m_handed == m_frames)
                return;
        }
    }

    PlotRequest FrameRequest(std::size_t frame) const
    {
        PlotRequest request = m_request;
        m_settingsOf(frame, request.settings);
        return request;
    }

    // alone: whether no other frame was under way meanwhile.
    Attempt TryFrame(std::size_t frame, std::size_t slot, bool& alone)
    {
        std::size_t index = 0;
        bool fresh = false;
        if (!AwaitPainter(frame, slot, index, fresh, alone))
            return Attempt::Ended;
        if (!Draw(index, fresh, FrameRequest(frame)))
            return Attempt::NoMemory;
        return Finish(frame, index, slot);
    }

    // Takes the rows of the frame the painter drew, gives the painter back, and encodes them.
    Attempt Finish(std::size_t frame, std::size_t index, std::size_t slot)
    {
        PngRows& rows = m_rows[slot];
        const bool taken = TakePngRows(m_painters[index]->dc.Buffer(), rows);
        GiveBack(index);
        std::string file;
        const bool encoded = taken && EncodePng(rows, file);
        bool pressed = false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            --m_busy;
            if (encoded) {
                m_waitingBytes += file.size();
                m_files[frame] = std::move(file);
                m_drawn[frame] = true;
            } else {
                m_pressed = true;
            }
            pressed = m_pressed;
        }
        if (pressed)
            rows = PngRows();
        m_changed.notify_all();
        return encoded ? Attempt::Drawn : Attempt::NoMemory;
    }

    // Waits until the frame may begin and a painter is free or may be made for it, the calling thread
    // handing files over meanwhile; fresh when the painter is yet to be made, alone when no other
    // frame may be under way until this one is done. false once the sweep has ended.
    bool AwaitPainter(std::size_t frame, std::size_t slot, std::size_t& index, bool& fresh, bool& alone)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (Ended())
                return false;
            // Painters go to the frames in order, so that the next file to be written is not
            // kept waiting by those after it.
            if (frame <= m_turn && MayBegin(frame) && (!m_free.empty() || m_painterCount < m_painterLimit)
                && (!m_pressed || m_busy == 0))
                break;
            if (slot == 0 && FileWaiting()) {
                lock.unlock();
                HandOver();
                lock.lock();
                continue;
            }
            m_changed.wait(lock);
        }
        alone = m_pressed;
        ++m_busy;
        if (frame == m_turn)
            ++m_turn;
        fresh = m_free.empty();
        if (fresh) {
            index = static_cast<std::size_t>(std::find(m_made.begin(), m_made.end(), false) - m_made.begin());
            m_made[index] = true;
            ++m_painterCount;
        } else {
            index = m_free.back();
            m_free.pop_back();
        }
        return true;
    }

    // Draws the request with the painter, made first when fresh. false when it finds no memory: the
    // painter is then done without, and the sweep goes on with fewer.
    bool Draw(std::size_t index, bool fresh, const PlotRequest& request)
    {
        std::unique_ptr<Painter>& painter = m_painters[index];
        bool drawn = false;
        try {
            if (fresh)
                painter = std::make_unique<Painter>(m_request.frame.size.cx, m_request.frame.size.cy);
            if (!painter->dc.Buffer().Empty()) {
                DrawPlotPicture(painter->dc, request, painter->workspace);
                drawn = true;
            }
        } catch (const std::bad_alloc&) {
        }
        if (drawn)
            return true;
        // A drawing cut short may have left the workspace half made.
        painter.reset();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_made[index] = false;
            --m_painterCount;
            m_painterLimit = std::max<std::size_t>(m_painterCount, 1);
            --m_busy;
            m_pressed = true;
        }
        m_changed.notify_all();
        return false;
    }

    // Once memory is short, a painter beyond the last is given up as it comes back.
    void GiveBack(std::size_t index)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_pressed || m_painterCount == 1) {
                m_free.push_back(index);
            } else {
                m_painters[index].reset();
                m_made[index] = false;
                --m_painterCount;
                m_painterLimit = 1;
            }
        }
        m_changed.notify_all();
    }

    // On the calling thread: hands over the frames drawn, in order, as far as the first not drawn.
    void HandOver()
    {
        for (;;) {
            std::string file;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (Ended() || !FileWaiting())
                    return;
                file = std::move(m_files[m_handed]);
            }
            const bool taken = m_take(m_handed, file);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_waitingBytes -= file.size();
                ++m_handed;
                if (!taken)
                    m_end = SweepEnd::Stopped;
            }
            m_changed.notify_all();
        }
    }

    void End(SweepEnd end)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_end == SweepEnd::Done)
                m_end = end;
        }
        m_changed.notify_all();
    }

    // What follows, under m_mutex.
    bool Ended() const { return m_end != SweepEnd::Done || m_failed; }
    bool FileWaiting() const { return m_handed < m_drawn.size() && m_drawn[m_handed]; }
    // The next frame to be handed over is always begun, so that the hand-over goes on.
    bool MayBegin(std::size_t frame) const
    {
        return frame == m_handed || !m_handing || m_waitingBytes <= m_waitingLimit;
    }

    const PlotRequest& m_request;
    std::size_t m_frames;
    const FrameSettings& m_settingsOf;
    const TakeFrame& m_take;
    std::size_t m_threads;
    // Made as the threads first need them; each is drawn with by the thread that took it.
    std::vector<std::unique_ptr<Painter>> m_painters;
    std::size_t m_lanes; // threads that draw frames
    std::size_t m_waitingLimit;
    std::size_t m_first = 0; // the painter of the first frame
    // Each thread's, reused from frame to frame.
    std::vector<PngRows> m_rows;

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_changed;
    std::vector<std::string> m_files;
    std::vector<bool> m_drawn;
    std::size_t m_helperLanes = 0; // lanes of threads other than the calling one
    std::size_t m_taken = 0;       // frames taken by a thread
    std::size_t m_turn = 0;  // the first frame yet to be given a painter
    std::size_t m_handed = 0;
    bool m_handing = false; // the calling thread is there to hand files over
    std::size_t m_waitingBytes = 0;
    std::size_t m_painterLimit;  // made at most, fewer once one found no memory
    std::size_t m_painterCount = 0;
    std::vector<bool> m_made;    // each painter, made or being made
    std::vector<std::size_t> m_free;
    std::size_t m_busy = 0; // frames holding a painter or being encoded
    // Once a frame has found no memory, frames are begun only while no other is under way.
    bool m_pressed = false;
    SweepEnd m_end = SweepEnd::Done;
    bool m_failed = false;
};

} // namespace

int SweepPictures(int width, int height, int threads)
{
    const long long picture = std::max(1LL, static_cast<long long>(width) * height * 4);
    return static_cast<int>(std::clamp<long long>(kSweepPictureBytes / picture, 1, std::max(threads, 1)));
}

SweepEnd DrawSweep(const PlotRequest& request, std::size_t frames, const FrameSettings& settingsOf,
                   const TakeFrame& take)
{
    if (frames == 0)
        return SweepEnd::Done;
    Sweep sweep(request, frames, settingsOf, take);
    return sweep.Run();
}

SweepEnd DrawSweep(const PlotRequest& request, SweptAngle angle, const std::vector<int>& angles, const TakeFrame& take)
{
    return DrawSweep(request, angles.size(), [&](std::size_t frame, PlotSettings& settings) {
        (angle == SweptAngle::Rotation ? settings.rotation : settings.inclination) = angles[frame];
    }, take);
}
