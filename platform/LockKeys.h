#pragma once
// The state of the Caps Lock, Num Lock and Scroll Lock keys, where the platform can tell it.

struct LockKeyState
{
    bool known = false; // false: the platform cannot tell, and no lock is shown as on
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Asks the X server's keyboard indicators when the program runs on X11; elsewhere unknown.
LockKeyState QueryLockKeys();
