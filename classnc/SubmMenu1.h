#pragma once
// The modeless class input window "クラス入力": the class, its size entry,
// the depth and, in key-input mode, the place point of the class elements
// that the next placements create. Everything it sets goes into the class
// settings; placing is the place command, which Go and dropped coordinate
// files send and the view's clicks reach while the window is open.
#include <QDialog>

#include <string>
#include <vector>

class PictureFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class Shell;
class SystemData;

class CSubmMenu1 : public QDialog {
    Q_OBJECT
public:
    CSubmMenu1(Shell* parent, SystemData& store);
    ~CSubmMenu1() override;

    void RefreshControls();
    void LoadPartMenu();
    void OnSelectClass();

    void OnSelectSize(int index);
    void OnSizeEdited();
    void OnSelectDepth(int index);
    void OnDepthEdited();
    void OnXChange();
    void OnYChange();
    void OnMirrorX();
    void OnMirrorY();
    void OnGo();
    void OnMill();
    void OnClass();
    void OnStatus();
    void OnClose();
    // The files dropped on the window, in the order given.
    void OnDropFiles(const std::vector<std::string>& paths);

    // The click path: the place point relative to the class origin.
    void ShowPlacePoint(double x, double y);
    // Key-input mode: the X and Y fields editable (on) or read-only.
    void SetKeyEntry(bool on);

    int ClassCode() const { return m_classCode; }
    double XEntry() const { return m_xEntry; }
    double YEntry() const { return m_yEntry; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        std::string name;
        int classCode = 0;
        int toolKind = 0;
    };
    // The depth field's value as the depth, limited to the plate.
    void ReadDepth();
    void RebuildDepthList();
    void FillDepthItems();
    void PlaceOne();

    Shell* m_shell;
    SystemData& m_store;
    int m_classCode = 0;
    double m_xEntry = 0.0;
    double m_yEntry = 0.0;
    std::vector<Entry> m_entries;
    bool m_classListFlag = true;

    PictureFrame* m_picture = nullptr;  // 1000
    QComboBox* m_classList = nullptr;  // 1001
    QComboBox* m_size = nullptr;       // 1213
    QComboBox* m_depth = nullptr;      // 1003
    QLineEdit* m_x = nullptr;          // 1004
    QLineEdit* m_y = nullptr;          // 1005
};

// Opens the class input window from the class-create command, or closes
// it when it is open and visible.
void ToggleClassInputWindow(Shell& shell);
