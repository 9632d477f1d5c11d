/*
 * Sends the request and waits for its reply at once; the reply is freed on return, without asking
 * for error details.
 */
#include "XcbAtoom.h"

#include <cstdlib>
#include <cstring>
#include <memory>

xcb_atom_t xcbAtoom(xcb_connection_t* c, const char* naam, bool alleenBestaand)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, alleenBestaand, uint16_t(std::strlen(naam)), naam), nullptr),
        &std::free);
    return a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
}
