#pragma once
// The command modes of the drawing program: the values of the current
// command code `qelCADCommandFlg`. A command sets one of them, and the
// view's mouse handlers, the click dispatcher, the step table and the
// input bar act by it until the next command sets another.
//
// The modes live beside the command ids (core/CommandIds.h), not among
// them: an id is what a menu, a button or a key sends, a mode is what the
// program is doing until the next command. Several ids set one mode (the
// line command and four pop-up entries all set Line), and the view
// switches on modes where the frame registers ids, so the two are kept
// as two tables of their own.
//
// A mode is named after the command that sets it; a comment gives the
// menu text or the work the mode does.
namespace mode {

enum CommandMode : int {
    None = 0,                // no command: clicks select nothing and draw nothing

    // ---- editing and transformation
    MultiTouch = 239,        // "領域選択", "複数選択"
    TouchMove = 240,         // "ハンド タッチ移動"
    Extend = 241,            // "Extend"
    Divide = 242,            // "Divide"
    Offset = 243,            // "Offset"
    MoveCorrection = 244,    // "移動補正"
    CornerR = 246,           // "Corner R"
    Edge = 247,              // "Edge"
    Trim = 248,              // "Trim 1", "Trim 2"
    CrossLine = 249,         // "CrossLine"
    HiddenLine = 285,        // "隠れ線"
    CutAtCross = 286,        // "切り取り"
    DivideAtCross = 287,     // "分割"
    BendDevelop = 291,       // "展開"
    MoveDialog = 411,        // the figure move dialog's picking
    GetAttribute = 535,      // "属性取得"

    // ---- dimensions, symbols, texts
    Symbol = 252,            // "矢印", "バルーン", "三角", "改定三角"
    Dimension = 270,         // "寸法線作成" and the dimension kinds
    Text = 386,              // "文字作成", "文字サイズ変更一括"

    // ---- construction by clicks
    Line = 381,              // "線作成"
    Rectangle = 382,         // "作図　四角"
    Circle = 383,            // "円/円弧作成"
    NormalArc = 384,         // "法泉円弧"

    // ---- selection
    WindowSelect = 530,      // "矩形で図形選択"
    AttributeSelect = 531,   // "属性で図形選択"
    LineSelect = 532,        // "ラインで図形選択"

    // ---- contour machining: NC paths, offsets, hatching, back-plot
    Hatch = 288,             // hatching "作成"
    Zigzag = 289,            // "ジグザグ作成"
    AreaOffset = 297,        // "領域作成"
    StartPointChange = 533,  // "開始点変更"
    LineReverse = 534,       // "ライン反転"
    PathOrder = 536,         // "指定並べ替え"
    CircleStartPoint = 538,  // the second step of the start point change on a circle
    LineCompensation = 543,  // "実行" under "ライン補正"
    ContourNc = 544,         // contour NC output for milling
    ShapeUp = 545,           // "点郡変換"
    WireCutNc = 549,         // contour NC output for wire cutting
    NcPlot = 880,            // NC back-plot: F8 plots the chosen file

    // ---- origins, printing, properties
    PrintPosition = 721,     // "印刷ポジション"
    Property = 722,          // "プロパティ"
    ClassOrigin = 901,       // "クラス　原点設定": then class creation
    NcOrigin = 902,          // "NC原点設定"
    RelativeOrigin = 903,    // "相対座標原点設定": then back to the previous mode

    // ---- machining classes
    ClassCreation = 1001,    // "クラス作成": clicks give the place point
    AreaDelete = 1199,       // "領域削除"
    ClassSearch = 1201,      // "検索表示"
    GetElement = 1211,       // "要素取得"
    GetClassNumber = 1212,   // "クラス番号取得"
    GetHeight = 1213,        // "高さ取得"
    ChangeHeight = 1231,     // "高さ変更" of the class elements in a dragged window
    MoveBetweenClasses = 1232, // "クラス間移動"
    SameCircle = 1233,       // "同一円検索"
};

} // namespace mode
