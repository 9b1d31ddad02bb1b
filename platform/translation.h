#pragma once
// Qt's own texts (file dialogs, standard buttons) in Japanese.

namespace platform {

// Installs Qt's Japanese translation ("qtbase_ja" of the Qt installation)
// into the running application, once. False when it is not installed:
// Qt's texts then stay English.
bool loadQtTranslation();

} // namespace platform
