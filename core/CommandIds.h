#pragma once
// The command ids of the program: one name for each id that a menu, a
// tool bar button, a key or a dialog's button sends and that the frame,
// the view and the tools register handlers for. This is the only place a
// command id is written as a number; everything else names it, so a
// command's menu item, button, handler and senders are found by one name.
//
// An id is named after the handler it runs, without the "On"; an id with
// no handler of its own (a switch, a colour, a table entry) after its menu
// text. The entries of the drawing area's pop-up menus that repeat a
// command under an id of their own carry the pop-up's name before the
// command's: DimensionPopup (dimension commands), DrawPopup (drawing and
// editing), CrossPopup (the crossing tools), TextPopup (the text tools).
// A menu text in the comment is the one the menu shows.
namespace cmd {

enum CommandId : int {
    // ---- file ("ファイル(&F)") and the file tool bar
    FileNew = 57600,          // "新規作成(&N)"
    FileOpen = 57601,         // "開く..."
    FileCombine = 33222,      // "結合"
    FileSave = 57603,         // "上書き保存"
    FileSaveAs = 33212,       // "名前を付けて保存(&A)..."
    NcSystemExport = 33294,   // "NCシステムデータエクスポート"
    NcSystemImport = 33295,   // "NCシステムデータインポート"
    FilePrint = 57607,        // "印刷..."
    FilePrintPreview = 57609, // sent by the frame's print to the drawing window
    PrintPosition = 33261,    // "印刷ポジション"
    FilePrintSetup = 57606,   // "プリンタの設定(&R)..."
    FirstRecentFile = 57616,  // the recent files follow, one id each
    EditCut = 57635,          // tool bar "切り取り"
    EditCopy = 57634,         // tool bar "コピー"
    EditPaste = 57637,        // tool bar "貼り付け"

    // ---- display ("表示(&V)")
    ViewAll = 32773,             // "全体表示"
    ScreenCentre = 32772,        // "画面中央原点"
    ClassOrigin = 32771,         // "クラス　原点設定"
    PreviousScreen = 32777,      // "前画面戻り"
    Redraw = 32776,              // "REDOW"
    Redraw3D = 32997,            // "再描画３D"
    ZoomWindowMode = 32774,      // "マウス　右ボタンを使用　　左→右で拡大　　右→左で縮小"
    PanMode = 32775,             // "マウス　右ボタンを使用　　"
    ViewAllAlias = 32992,        // "全体描画": sends ViewAll
    PanAlias = 32995,            // "移動": sends PanMode
    RedrawAlias = 32993,         // "再描画": sends Redraw
    ZoomWindowAlias = 32994,     // "拡大縮小": sends ZoomWindowMode
    PreviousScreenAlias = 32996, // "前画面": sends PreviousScreen
    Mask = 32791,                // "参照中の図形をマスクする　"
    Unmask = 32793,              // "マスク解除"
    MaskSwap = 32792,            // "マスクされた図形の描画　"
    MarkerDisplay = 33021,       // "ﾏｰｶｰ"
    GridSettings = 33022,        // "グリッド設定"
    ToggleToolBar = 59392,       // "ツール バー(&T)"
    ToggleStatusBar = 59393,     // "ステータス バー(&S)"
    ToggleTextBar = 32923,       // "テキストバー"
    ToggleDrawBars = 32922,      // "作図"

    // ---- figures ("図形")
    DrawLine = 32795,              // "線作成"
    DrawCircle = 32796,            // "円/円弧作成"
    DrawRectangle = 32797,         // "作図　四角"
    NormalArc = 33185,             // "法泉円弧"
    ContinuousLine = 33090,        // "連続ライン"
    ContinuousLineStart = 33091,   // "開始点"
    Extend = 33094,                // "Extend"
    Divide = 33095,                // "Divide"
    Offset = 33098,                // "Offset"
    MoveOffset = 33174,            // "移動補正"
    CornerR = 33092,               // "Corner R"
    Edge = 33093,                  // "Edge"
    Trim1 = 33096,                 // "Trim 1"
    Trim2 = 33097,                 // "Trim 2"
    CrossLine = 33099,             // "CrossLine"
    CutAtCross = 33100,            // "切り取り"
    HiddenLine = 33101,            // "隠れ線"
    DivideAtCross = 33102,         // "分割"
    DimensionMode = 32799,         // "寸法線作成"
    HorizontalVerticalDimension = 33119, // "水平垂直"
    AlignedDimension = 33120,      // "平行寸法"
    BaselineDimension = 33121,     // "並列寸法"
    CumulativeDimension = 33122,   // "累進寸法"
    DiameterDimension = 33123,     // "直径寸法"
    RadiusDimension = 33124,       // "半径寸法"
    AngleDimension = 33126,        // "角度寸法"
    RelativeCoordinateDimension = 33127, // "相対座標"
    CumulativeAlign = 33130,       // "累進整列"
    DimensionAssist = 33129,       // "補助設定"
    AppendTolerance = 33266,       // "公差文字追加"
    SymbolArrow = 33131,           // "矢印"
    SymbolBalloon = 33132,         // "バルーン"
    SymbolTriangle = 33133,        // "三角"
    SymbolRevisionTriangle = 33134, // "改定三角"
    EnterTextMode = 32798,         // "文字作成"
    TextDraw = 33237,              // "文字作図"
    TextChange = 33239,            // "文字変更"
    TextSizeChange = 33240,        // "サイズ変更"
    TextColourChange = 33256,      // "文字色変更"
    TextAngleChange = 33251,       // "文字角度変更"
    TextBulkSizeChange = 33244,    // "文字サイズ変更一括"
    TextOptionBit7 = 33254,        // no menu text: toggles text option bit 7
    VerticalWriting = 33263,       // "縦書き"
    ChangeAttribute = 33018,       // "属性変更"
    GetAttribute = 33019,          // "属性取得"
    ChangeHeight = 33020,          // "高さ変更"
    SplineToLine = 33028,          // "SpLineToLine"
    ReferenceLayerLimit = 33017,   // "参照レイヤ限定"
    LockSelection = 33038,         // "編修禁止"
    UnlockSelection = 33039,       // "解除"
    GroupSelection = 33040,        // "グループ化"
    UngroupSelection = 33041,      // "グループ解除"
    CompensateLeft = 32980,        // "工具を左補正する"
    CompensateRight = 32981,       // "工具を右補正する"
    CompensateRelease = 32982,     // "補正を解除する"
    LineCompensation = 33048,      // "実行" under "ライン補正"
    ConnectFigures = 33047,        // "図形接続"
    OffsetBothSides = 33229,       // "両方向にオフセットする"
    OffsetOptions = 33226,         // "補正オプション"
    OptimizeFigures = 33046,       // "最適化"
    BendDevelop = 33204,           // "展開"
    Property = 33259,              // "プロパティ"
    FigureCount = 33025,           // "図形数"
    SelectionPerimeter = 33026,    // "選択図形周長"
    OpenLayoutDialog = 33313,      // "最小最大サイズ"
    MinBoundingBox = 33311,        // sent by that dialog, once per angle
    AttributeRed = 32778,          // "属性色　赤　"; the eight colours follow in order
    AttributePurple = 32779,       // "属性色　紫　"
    AttributeYellow = 32780,       // "属性色　黄　"
    AttributeBlue = 32781,         // "属性色　青　"
    AttributeGreen = 32782,        // "属性色　緑　"
    AttributeYellowGreen = 32783,  // "属性色　黄緑"
    AttributeGrey = 32784,         // "属性色　灰　"
    AttributeWhite = 32785,        // "属性色　白　"
    AttributeColour256 = 32786,    // "属性色　256色"

    // ---- selection ("図形選択")
    SelectByAttribute = 32787, // "属性で図形選択　何れかの図形を参照してください　"
    SelectByWindow = 32788,    // "矩形で図形選択　　"
    SelectByLine = 32789,      // "ラインで図形選択　何れかの図形を参照してください　"
    Deselect = 32790,          // "選択解除"
    DeleteSelected = 33023,    // "選択図形削除"
    DeleteAll = 33258,         // "全て削除"
    UndoDelete = 33024,        // "直前復活"
    FilterLine = 33068,        // "線"
    FilterArc = 33069,         // "円弧"
    FilterCircle = 33070,      // "円"
    FilterSpline = 33071,      // "スプライン"
    FilterArrow = 33072,       // "寸法線"
    FilterText = 33073,        // "文字"
    SelectAgain = 33076,       // "再選択は解除する"
    OpenMoveDialog = 32794,    // "図形移動"
    MoveSelection = 33055,     // "移動"; also the move dialog's Go
    RotateSelection = 33056,   // "回転"
    MirrorSelection = 33057,   // "ミラー反転"
    ScaleSelection = 33058,    // "拡大縮小"

    // ---- multi-touch ("マルチ　タッチ")
    TouchMove = 33297,                // "ハンド タッチ移動"
    MultiTouchArea = 33299,           // "領域選択"
    MultiTouchSeveral = 33305,        // "複数選択"
    MultiTouchReleaseOnReset = 33306, // "再設定は解除する"
    MultiTouchClear = 33308,          // "選択解除"
    MultiTouchExecute = 33307,        // "実行"

    // ---- tools ("ツール"): contour NC ("NC輪郭")
    ContourNcDialog = 32965,     // "作成"
    CreateContourNc = 32966,     // the contour NC dialog's Go
    ContourScheduleDialog = 32967, // "スケジュール処理"
    NcOrigin = 32968,            // "NC原点設定"
    PathOrder = 32971,           // "指定並べ替え"
    StartPointChange = 32969,    // "開始点変更"
    LineReverse = 32970,         // "ライン反転"
    HeightSort = 32973,          // "高さ並べ替え"
    DirectionDisplay = 32974,    // "進行方向表示"
    ToolCentreOutput = 33223,    // "工具中心で作成する"
    ConnectionDisplay = 32975,   // "接続状態判定表示"
    ToolDisplay = 32976,         // "工具表示"
    ShowContourToolList = 33287, // "表示" under "工具リスト"
    DeleteContourToolList = 33289, // "削除" under "工具リスト"

    // ---- tools: hatching ("ハッチング"), the NC back-plot ("NCデータ描画")
    StartHatching = 32952,    // "作成"
    HatchOption = 32953,      // "Option"
    CreateArea = 33283,       // "領域作成"
    SelectNcPlotFile = 32944, // "ファイル選択"
    PlotNcFile = 32945,       // "実行"; also the view's F8
    NcViewIso = 32946,        // "View ISO"
    NcViewX = 32947,          // "View X"
    NcViewY = 32948,          // "View Y"
    NcViewZ = 32949,          // "View Z"
    NcColour1 = 33272,        // "Color 1"
    NcColour2 = 33275,        // "Color 2"
    NcColour3 = 33276,        // "Color 3"
    ShapeUp = 32984,          // "点郡変換"
    SystemSave = 32925,       // "システム保存"
    Options = 33027,          // "オプション"

    // ---- class ("クラス")
    ClassCreateMenu = 32833,        // "作成"
    NcDataConvert = 32834,          // "ＮＣデータ変換"
    AppendMode = 32835,             // "追加モード"
    KeyInput = 32836,               // "キー入力"
    GetElementMode = 32837,         // "要素取得"
    GetClassNumberMode = 32838,     // "クラス番号取得"
    GetHeightMode = 32839,          // "高さ取得"
    HeightWithPick = 32840,         // "高さ同時取得"
    ClassDisplayCurrent = 32841,    // "クラス別表示"
    NewClassNumber = 32842,         // "新規クラス番号追加"
    ClassSearchMode = 32843,        // "検索表示"
    SameCircleMode = 32844,         // "同一円検索"
    ChangeHeightMode = 32845,       // "高さ変更"
    MoveBetweenClassesMode = 32846, // "クラス間移動"
    RelativeOrigin = 32849,         // "相対座標原点設定"
    AreaDelete = 32847,             // "領域削除"
    DeleteClassNumber = 32848,      // "クラス番号削除"
    ShowClassToolList = 33230,      // "工具リスト表示"
    PlaceClassElement = 33199,      // the class input window's placing
    CreateClassNc = 32858,          // the class NC window's Go
    ImportToolFile = 32864,         // "工具ファイル" under "インポート"
    ImportMachineFile = 32865,      // "マシンファイル" under "インポート"
    ExportToolFile = 32869,         // "工具ファイル" under "エクスポート"
    ExportToolFileNoLevel = 32870,  // "工具レベルを使用しない工具ファイル"
    ExportMachineFile = 32871,      // "マシンファイル" under "エクスポート"
    ShowToolFile = 32895,           // "工具ファイル" under "表示"
    ShowMachineFile = 32896,        // "マシンファイル" under "表示"
    ShowMenuDrill = 32897,          // "Drill"; the class menu files follow in order
    ShowMenuCarbideDrill = 32898,   // "SDrill"
    ShowMenuReamer = 32899,         // "Reamer"
    ShowMenuTap = 32900,            // "Tapp"
    ShowMenuMill = 32901,           // "EndMill"
    ShowMenuBolt = 32902,           // "Bolt"
    ShowMenuCircleInside = 32903,   // "２Mill"
    ShowMenuCentre = 32904,         // "Center"
    ShowMenuClassNames = 32905,     // "Class"
    ShowMenuClassList = 32906,      // "Menu"
    ShowMenuVertical = 32907,       // "Vertical"
    ShowMenuUSlot = 32908,          // "UMill"
    ShowMenuPunchStopper = 32909,   // "SpStop"
    ShowMenuLongHole = 32910,       // "PiasArc"
    ShowMenuVSlot = 32911,          // "VMill"
    ShowMenuPocket = 32912,         // "Poket"
    ShowMenuKeySlot = 32913,        // "Key"
    ShowMenuEdge = 32914,           // "Edge"
    ShowMenuHeelGuide = 32915,      // "HillGP"
    ShowMenuAttribute = 32916,      // "Attri"
    ShowMenuGuidePost = 32917,      // "GaidPost"
    ToolEdit = 32859,               // "ToolEdit"

    // ---- help ("ヘルプ")
    Help = 33268,           // "ヘルプ"
    Tutorial = 33270,       // "チュートリアル"
    MakerWebPage = 32860,   // "Help"
    MakerMail = 32861,      // "Mail"
    SetupOption = 32929,    // "SetUp Option"
    SystemValueDump = 33236, // "システム変数出力"
    AppAbout = 57664,       // "バージョン情報 qelcad(&A)..."

    // ---- tool bar buttons with no menu item
    DeleteSelectedOrLast = 32800, // "入力直後の図形を削除する"
    ContourNcWithTools = 32801,   // "輪郭ＮＣデータ作成": the dialog with the tool display
    WireCutNc = 32802,            // "CL WC"
    HeightSortButton = 32803,     // "高さ並替え": sends HeightSort
    PathOrderButton = 32804,      // "マウス並替え": sends PathOrder
    ConnectFiguresButton = 32805, // "連結": sends ConnectFigures
    StartZigzag = 32806,          // "ジグザグ作成"
    ToggleShapeUpDialog = 32807,  // "Shape Up"
    ClassCreate = 32808,          // "クラス作成"
    ClassDraw = 32809,            // "作図"
    ClassNcDialog = 32810,        // "クラスNC作成"
    UserOptions = 32811,          // "オプション"

    // ---- the dimension pop-up menu
    DimensionPopupLine = 33135,   // "線作図"
    DimensionPopupCircle = 33136, // "円/円弧作図"
    DimensionPopupDelete = 33137, // "削除"

    // ---- the drawing pop-up menu
    DrawPopupLine = 33157,                // "線作図"
    DrawPopupCircle = 33158,              // "円/円弧作図"
    RectanglePin = 33163,                 // "ピン" under "矩形"
    RectangleArcCentre = 33164,           // "円弧中央"
    RectangleArcLong = 33165,             // "円弧長手"
    RectangleOblong = 33166,              // "長円"
    DrawPopupContinuousLine = 33167,      // "連続線"
    DrawPopupContinuousLineStart = 33168, // "作図開始点変更"
    DrawPopupDimension = 33169,           // "寸法線"
    DrawPopupExtend = 33182,              // "延長縮小"
    DrawPopupDivide = 33175,              // "分割"
    DrawPopupOffset = 33173,              // "補正"
    DrawPopupCornerR = 33170,             // "コーナーR"
    DrawPopupEdge = 33183,                // "面取り"
    DrawPopupTrim1 = 33171,               // "トリム１"
    DrawPopupTrim2 = 33172,               // "トリム２"
    DrawPopupCrossLine = 33184,           // "円/円弧十時線"
    DrawPopupCutAtCross = 33179,          // "切り取り"
    DrawPopupDivideAtCross = 33180,       // "分割"
    DrawPopupHiddenLine = 33181,          // "分割属性変更"
    DrawPopupProperty = 33186,            // "プロパティ"
    DrawPopupDelete = 33187,              // "削除"

    // ---- the crossing pop-up menu
    CrossPopupCutAtCross = 33191,    // "Cut　ed"
    CrossPopupDivideAtCross = 33192, // "Divid　ed"
    CrossPopupHiddenLine = 33193,    // "Attrib　ed"
    CrossPopupLine = 33233,          // "Line"
    CrossPopupCircle = 33234,        // "Arc"

    // ---- the measure pop-up menu: what the view shows with a picked figure
    MeasureLineAngle = 1154,       // "線-角度"
    MeasureCircleDiameter = 33203, // "円-径"
    MeasureArcRadius = 33202,      // "弧-半径"
    MeasurePerimeter = 33201,      // "周長"
    MeasureFigureNumber = 33285,   // "図形番号"
    MeasureNone = 33200,           // "無し"

    // ---- the text pop-up menu
    TextPopupBlank = 33242,  // the item with no text
    TextPopupLine = 33247,   // "線"
    TextPopupCircle = 33248, // "円/円弧"; runs the rectangle, as DrawRectangle
};

} // namespace cmd
