// A sound module from a build whose interfaces were another version: its factory has another name.

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void* rekenuil_geluid_v0()
{
    return nullptr;
}
