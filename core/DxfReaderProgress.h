#pragma once
// The progress report of a DXF import in the main frame's progress
// window: the bar follows the share of the file read, three text lines
// show the drawing's version and tables, the current entity and the
// converter's banner. Without a main frame (tests, benchmarks) it reports
// nothing. The window is closed when the object goes, on every path.
#include <string>

class DxfProgress {
public:
    // Pairs read between two bar updates.
    static constexpr int TickInterval = 300;

    // Opens the window for the file at path.
    explicit DxfProgress(const std::string& path);
    ~DxfProgress();
    DxfProgress(const DxfProgress&) = delete;
    DxfProgress& operator=(const DxfProgress&) = delete;

    // Text line 1, 2 or 3; a text equal to the one shown is not set again.
    void SetText(const std::string& text, int line);
    // Counts one pair; every TickInterval pairs the bar is updated.
    void Tick(unsigned long long position)
    {
        if (++m_Counter < TickInterval)
            return;
        m_Counter = 0;
        Update(position);
    }
    // Sets the bar to the share of the file read before position.
    void Update(unsigned long long position);

private:
    bool m_Open = false;
    unsigned long long m_Hundredth = 0;
    int m_Counter = 0;
    std::string m_Shown[3];
};
