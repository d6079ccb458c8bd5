#pragma once
// Fixed texts that are the same in the three games: prize labels, captions the other parts test
// for, and the messages of the program's message boxes. Texts are compared character for
// character, so they live here once.

namespace game {

// A set that won nothing.
inline constexpr char kLosingLabel[] = "ハズレ";
// Tier labels are the tier's number followed by this ("1等").
inline constexpr char kTierSuffix[] = "等";

// Captions of the bonus draw buttons while no draw is shown: the hollow star at start-up and
// after a heading click, the filled star after a run's start or stop, a load, a reset or an
// invalid entry. Both mean "no draw stored".
inline constexpr char kBonusRestingCaption[] = "☆";
inline constexpr char kNoDrawCaption[] = "★";

// The draw chart marks a bonus number's column with the filled star as well.
inline constexpr char kBonusChartMark[] = "★";

// Headings of the result columns: the prize column of the set list and the hit list, and the
// row-number column of the hit list.
inline constexpr char kResultHeading[] = "結果";
inline constexpr char kHitRowNumberHeading[] = "セット数";

// Count labels of empty lists.
inline constexpr char kEmptySetCountText[] = "セット数：0";
inline constexpr char kEmptyHitCountText[] = "ヒット数：0";

// Messages of the program's message boxes.
inline constexpr char kNoDataMessage[] = "データがありません";
inline constexpr char kAlreadyChosenMessage[] = "既にチョイス";
inline constexpr char kNoMatchMessage[] = "該当なし";
inline constexpr char kCannotSaveMessage[] = "ファイルを保存できません";
inline constexpr char kCannotReadMessage[] = "ファイルを読み込めません";
// Follows the draw history file's name in the message shown when that file is missing.
inline constexpr char kMissingFileSuffix[] = "がありません";

// The file type every save and open dialog asks for.
inline constexpr char kListFileType[] = "text/plain";

// The About box's notice line.
inline constexpr char kAboutNotice[] = "当せん番号は必ず公式発表でご確認ください";
// The About box's version line starts with this; the project's version follows.
inline constexpr char kVersionPrefix[] = "バージョン ";

// The site of the lottery's official results pages; each game adds its own page path.
inline constexpr char kResultsSite[] = "https://www.mizuhobank.co.jp";

// The lottery's official site: the About box's web-log ball and the banner picture open it.
inline constexpr char kOfficialSite[] = "https://www.takarakuji-official.jp/";

}  // namespace game
