#pragma once

#include <xcb/xcb.h>

// An X atom by its name, asked of the server (one round trip). XCB_ATOM_NONE when the server gives
// no answer, or, with `alleenBestaand`, when no client has made the atom yet (nothing can hold a
// property by that name then).
xcb_atom_t xcbAtoom(xcb_connection_t* c, const char* naam, bool alleenBestaand = false);
