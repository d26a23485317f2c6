#pragma once
// The sign chosen in "Sign Setup": its width in dots (and that width rounded
// up to a multiple of 8, as the sign's memory holds it), its colour type and
// the country whose extended characters it shows.

#include <QString>
#include <cstdint>

namespace model {

struct SignSettings {
    int32_t SignWidth = 0;
    int32_t SignWidthPadded = 0;
    bool IsSingleColor = false;
    int32_t IniSingleColor = 0;   // Option/IsSingleColor as read
    QString Country;
};

} // namespace model
