#pragma once
// Qt's own texts (file dialogs, the edit boxes' context menu, message-box buttons) in
// Japanese, like every text of the program, whatever the desktop's language.

class QCoreApplication;

namespace fermisim {

// Installs Qt's Japanese translation (package qt6-translations-l10n) in the application.
// Returns false when the translation is not installed: Qt's texts then stay English.
bool LoadQtJapanese(QCoreApplication& application);

} // namespace fermisim
