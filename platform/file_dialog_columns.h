#pragma once
// The detail columns of the program's file dialogs in Japanese, as the
// rest of the dialog is: sizes in bytes ("628 バイト", "1.42 KiB"), kinds by
// extension ("DXF ファイル", "ファイル フォルダー") and dates of the last
// change ("2026/12/24 17:02"), each column as wide as its widest text.
// Qt's own columns take the system locale's English forms, and the kinds
// of the desktop's file types, whatever language the dialog speaks.
// Private to the file dialog of platform/dialog_responder.cpp.
#include <QString>

class QDateTime;
class QFileDialog;
class QFileInfo;

namespace platform::filedialog {

QString sizeText(qint64 bytes);
QString kindText(const QFileInfo& info);
QString dateText(const QDateTime& when);

// Gives the dialog (not shown yet) these columns; once it shows, each
// column gets the width of its widest text and the dialog the width they
// take.
void useJapaneseColumns(QFileDialog& dialog);

} // namespace platform::filedialog
