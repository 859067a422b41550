// The program's texts: the string table and the About box's lines.
#pragma once

#include <QString>

namespace res {

// The string with that id, or an empty string when the table has none.
QString LoadResourceString(int id);

QString AboutVersionText();    // "Liftview，1.0 版"
QString AboutCopyrightText();

}  // namespace res
