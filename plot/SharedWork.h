#pragma once
// How small a drawing is drawn on one thread: sharing out small work costs more than it saves. The
// tests lower the limits so that small pictures are cut into strips too.

struct SharedWorkLimits
{
    // Meshes of fewer points are drawn on one thread.
    long long meshPoints = 128 * 128;
    // Columns drawn by one strip at least: narrower strips cost more in walking the mesh than they
    // share out.
    int stripColumns = 32;
    // Strip edges lie on multiples of this many columns: a cache line of horizons, and of pixels in
    // a row that starts on one, is then written by one strip only, so two threads drawing neighbouring
    // strips do not take the line from each other (mesh 1000 at 3840 x 2160 on two threads drew
    // about 3% faster).
    int stripAlign = 16;
    // Pictures of fewer pixels fill their background on one thread: it costs less than waking the
    // threads.
    long long fillPixels = 3840LL * 1080;
};

SharedWorkLimits& SharedWork();
