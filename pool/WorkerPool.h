#pragma once
// A few threads that share out independent pieces of one piece of work: the bands of a sampling,
// the strips of a drawing, the frames of a sweep. The thread that asks takes part, so one thread
// means no helper thread at all. Helper threads start with the ending signals and the ones a write
// holds back blocked (HelperThreadSignals), so those keep reaching the thread that writes.

#include <functional>

namespace WorkerPool {

// More threads than this are never used, whatever is asked for.
constexpr int kMaxThreads = 64;

// The threads a run uses, the asking one included: the last SetThreads, else QUELT_THREADS when it
// holds a whole number from 1 to kMaxThreads, else the processors this process may run on.
int Threads();

// The threads a run asked for here would use: 1 inside a piece, where a run takes no other thread,
// else Threads(). Work that costs more in pieces than whole asks this before cutting itself up.
int ThreadsHere();

// From now on runs use this many threads (brought into 1..kMaxThreads); 0 goes back to the
// default. Waits for a run under way to end.
void SetThreads(int threads);

// Calls task(piece, slot) for every piece from 0 to pieces - 1 and returns once all have ended.
// A helper thread that cannot start leaves its pieces to the threads that did.
// slot, from 0 to Threads() - 1, names the thread that runs the piece, so that each may keep
// scratch of its own. Everything runs on the calling thread, as slot 0, with one thread, with one
// piece, from inside a piece (work shared out within work already shared out) and while another
// thread's run is under way. The first exception a piece throws is thrown here once the pieces
// under way have ended; the pieces not yet begun are left out.
void Run(int pieces, const std::function<void(int piece, int slot)>& task);

// For tests: from now on a helper thread fails to start, as when the system has no room for another
// thread, while this many run; -1 lets them start again.
void SetHelperRoomForTesting(int helpers);

} // namespace WorkerPool
