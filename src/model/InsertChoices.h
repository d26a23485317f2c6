#pragma once
// The choices the next inserted items follow: the formats of the date and
// time items (Insert Special > Date, Time) and the graphic set of the user
// graphics (Insert User's Graphic > Change graphic set).

#include <QString>
#include <cstdint>

namespace model {

struct InsertChoices {
    int32_t TimeFormatCode = 14;   // 14, 24 or 25
    int32_t DateFormatCode = 15;   // 15, 26, 27 or 28
    QString GraphicSetFile;        // the graphic list file chosen (empty: none)
};

} // namespace model
