#pragma once
// Qt's own texts (the buttons of the message boxes, the file, colour, font and print boxes) in
// the program's language, from the Qt translations installed on the system.
#include <QString>

namespace qdl {

// Follows the language offset `Id_Lg` (0 English, 1000 French): French installs Qt's French
// texts, English removes them. False when the French texts are not installed (Qt's texts then
// stay English).
bool setQtLanguage(int Id_Lg);

// The file of Qt's French texts, or an empty text when it is not installed.
QString qtFrenchTranslationFile();

} // namespace qdl
