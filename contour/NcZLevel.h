#pragma once
// Heights of the depth levels of one NC program: the rapid and approach
// heights that the next level uses, and the heights the program started
// with, so that they can be put back when the program is done. The
// avoidance type says how a chain rises between its levels:
//   0 always to the rapid height, 1 to the upper height, 2 relative to the
//   level just cut, 3 not at all.
// Free of any writer so that every NC output can keep its levels with it.

class NcZLevel {
public:
    NcZLevel(double rapid, double approach, double upper, int type);

    void SetDepth(double depth) { m_Depth = depth; }
    // Moves the heights on after the level at levelOffset above the depth.
    void Update(double levelOffset);

    double GetCurrentZ() const { return m_CurrentRapid; }
    double GetCurrentApproach() const { return m_CurrentApproach; }
    double GetFirstRapid() const { return m_FirstRapid; }
    double GetFirstApproach() const { return m_FirstApproach; }
    double GetUpperHeight() const { return m_Upper; }
    int GetType() const { return m_Type; }
    double GetDepth() const { return m_Depth; }

    // The heights held, for a restore: which 1 writes the first rapid
    // height into level1; 2 also the first approach height into level2;
    // 3 also the depth into extra and the type into mode. Any other value
    // writes nothing.
    void GetLevels(double* level1, double* extra, double* level2, int* mode, int which) const;

private:
    double m_CurrentRapid;
    double m_CurrentApproach;
    double m_Upper;
    double m_FirstRapid;
    double m_FirstApproach;
    int m_Type;
    double m_Depth = 0.0;
};
