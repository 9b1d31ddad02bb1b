/*
 * Replaces the texts of the file dialog's detail columns and widens the columns once to fit them.
 * useJapaneseColumns puts a proxy between the dialog's file system model and its views, and data()
 * answers display requests for three columns through sizeText, kindText and dateText. An event
 * filter waits for the dialog's first Show event and then measures sample texts made by the same
 * three functions, so a change in their wording carries over to the widths. Both helpers are
 * children of the dialog and are deleted with it.
 */
#include "platform/file_dialog_columns.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace platform::filedialog {

namespace {

// The order of QFileSystemModel's own columns. data() tests Size to Date as one range, so these
// three must stay adjacent.
enum Column { Name = 0, Size = 1, Kind = 2, Date = 3 };

// Width of the name column, enough for the program's long file names.
constexpr int NameColumnWidth = 320;
// The room beside an entry's text.
constexpr int ColumnPadding = 16;

const QLocale& japanese()
{
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

// The file system model's entries with the three detail texts of their
// own.
class JapaneseColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.column() < Size || index.column() > Date)
            return QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr)
            return QIdentityProxyModel::data(index, role);
        // The index belongs to the proxy; the file system model can only look up an index of its
        // own.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case Size: return info.isDir() ? QString() : sizeText(info.size());
        case Kind: return kindText(info);
        default: return dateText(info.lastModified());
        }
    }
};

int widest(const QFontMetrics& metrics, std::initializer_list<QString> texts)
{
    int width = 0;
    for (const QString& t : texts)
        width = std::max(width, metrics.horizontalAdvance(t));
    return width + ColumnPadding;
}

// Qt's dialog opens at a fixed size whose detail columns are cut short:
// once it is laid out for showing, every column gets the width of its
// title or of its widest text, the name column a useful width, and the
// dialog the width they take.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_done lets only the first Show fit the columns, so widths the user drags later survive
        // hiding and showing the dialog again.
        if (watched == &m_dialog && event->type() == QEvent::Show && !m_done) {
            m_done = true;
            fit();
        }
        return false;
    }

private:
    void fit()
    {
        auto* tree = m_dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (tree == nullptr)
            return;
        const QFontMetrics metrics = tree->fontMetrics();
        QHeaderView* header = tree->header();
        int columns = 0;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            int width = std::max(header->sectionSize(i), header->sectionSizeHint(i));
            switch (i) {
            case Name: width = std::max(width, NameColumnWidth); break;
            case Size:
                // Each sample is one byte short of the next unit, where the number is longest:
                // 1048575 bytes come out as 1024.00 KiB, not as 1 MiB.
                width = std::max(width, widest(metrics, {sizeText(1023), sizeText(1048575), sizeText(1073741823)}));
                break;
            case Kind:
                width = std::max(width, widest(metrics, {kindText(QFileInfo(QStringLiteral("/"))),
                                                         kindText(QFileInfo(QStringLiteral("WWWW.WWWW")))}));
                break;
            case Date:
                width = std::max(width, widest(metrics, {dateText(QDateTime(QDate(2000, 12, 28), QTime(20, 58)))}));
                break;
            default: break;
            }
            header->resizeSection(i, width);
            columns += width;
        }
        // What the tree lacks to show the columns, a vertical scroll bar and both frame edges: 700
        // + 16 + 2 against a width of 500 leaves 218. The dialog grows by that much and is never
        // shrunk.
        const int extra = columns + tree->verticalScrollBar()->sizeHint().width() + 2 * tree->frameWidth() -
                          tree->width();
        if (extra > 0)
            m_dialog.resize(m_dialog.width() + extra, m_dialog.height());
    }

    QFileDialog& m_dialog;
    bool m_done = false;
};

} // namespace

QString sizeText(qint64 bytes)
{
    return japanese().formattedDataSize(bytes);
}

// The folder test comes first, so a folder named a.b is not taken for a B file. Only the part
// after the last dot counts: x.tar.gz gives GZ.
QString kindText(const QFileInfo& info)
{
    if (info.isDir())
        return QStringLiteral("ファイル フォルダー");
    const QString extension = info.suffix().toUpper();
    return extension.isEmpty() ? QStringLiteral("ファイル") : extension + QStringLiteral(" ファイル");
}

QString dateText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

void useJapaneseColumns(QFileDialog& dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new JapaneseColumns(&dialog));
    new ColumnFitter(dialog);
}

} // namespace platform::filedialog
