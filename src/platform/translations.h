#pragma once

namespace zv::platform {

// Loads Qt's own Japanese texts (standard buttons such as "はい", "いいえ", "キャンセル",
// file dialogs) into the running application.  Call once after the application exists.
void installJapaneseQtTranslations();

} // namespace zv::platform
