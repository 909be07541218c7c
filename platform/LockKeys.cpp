/*
 * Reads the three lock indicators from the X server through libX11 functions looked up at run
 * time. QueryLockKeys takes the display from Qt and the function table from LoadXkb, then asks
 * IndicatorOn for one lock after another. Without a display or either function it returns the
 * default state, with known false.
 */
#include "platform/LockKeys.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// libX11 is opened when first needed rather than linked, so the program builds and runs
// without it on other displays.
using InternAtomFn = unsigned long (*)(Display*, const char*, int);
using GetNamedIndicatorFn = int (*)(Display*, unsigned long, int*, int*, void*, void*);

struct XkbFunctions
{
    InternAtomFn internAtom = nullptr;
    GetNamedIndicatorFn getNamedIndicator = nullptr;
};

const XkbFunctions& LoadXkb()
{
    // The lookup runs once, on first use, and a failed one is kept too: its null pointers are what
    // QueryLockKeys tests.
    static const XkbFunctions functions = [] {
        XkbFunctions loaded;
        if (void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            loaded.internAtom = reinterpret_cast<InternAtomFn>(dlsym(library, "XInternAtom"));
            loaded.getNamedIndicator = reinterpret_cast<GetNamedIndicatorFn>(dlsym(library, "XkbGetNamedIndicator"));
        }
        return loaded;
    }();
    return functions;
}

bool IndicatorOn(Display* display, const XkbFunctions& xkb, const char* name, bool& known)
{
    // The 1 asks for existing atoms only, so a name the server does not know gives 0 instead of
    // being created.
    const unsigned long atom = xkb.internAtom(display, name, 1);
    int index = 0;
    int state = 0;
    if (atom == 0 || !xkb.getNamedIndicator(display, atom, &index, &state, nullptr, nullptr))
        return false;
    // Set here but never cleared, so one readable indicator makes the whole state known.
    known = true;
    return state != 0;
}
#endif

} // namespace

LockKeyState QueryLockKeys()
{
    LockKeyState state;
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    const XkbFunctions& xkb = LoadXkb();
    if (!display || !xkb.internAtom || !xkb.getNamedIndicator)
        return state;
    state.caps = IndicatorOn(display, xkb, "Caps Lock", state.known);
    state.num = IndicatorOn(display, xkb, "Num Lock", state.known);
    state.scroll = IndicatorOn(display, xkb, "Scroll Lock", state.known);
#endif
    return state;
}
