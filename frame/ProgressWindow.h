#pragma once
// The small modeless progress window of long operations: a progress bar
// and three lines of text. It takes no input; the main frame opens,
// fills and closes it.
#include <QDialog>

class QLabel;
class QProgressBar;

class CAniProgr : public QDialog {
    Q_OBJECT
public:
    // Builds the window at once, 320 x 90 pixels and not yet shown, and
    // registers it as the open progress window.
    explicit CAniProgr(QWidget* parent);
    // Clears the open-window pointer when it names this window.
    ~CAniProgr() override;

    // The bar (control 1118); callers set its range, step and position.
    QProgressBar* Bar() const { return m_Bar; }
    // Text lines 1235, 1236 and 1237 (1 to 3).
    void SetLine(int line, const QString& text);
    QString Line(int line) const;

private:
    QProgressBar* m_Bar;
    QLabel* m_Lines[3];
};

// The one open progress window, or null.
extern CAniProgr* m_pAniProgr;
