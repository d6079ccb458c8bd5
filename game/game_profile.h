#pragma once
// The game profile: every value that differs between the three programs (vorel7 for ロト７,
// vorel6 for ロト６, vorel5 for ミニロト). One code base serves all three; each program picks
// its profile at start-up and everything else asks Game() for the values. Loop bounds and
// tables follow from the four numbers K, M, B and R, so the members below derive them instead
// of storing copies that could disagree.

#include <array>
#include <string>
#include <vector>

namespace game {

struct GameProfile {
    // ---- Which program ----
    std::string program_name;  // "vorel7"

    // ---- Shape of the game ----
    int numbers_per_set = 0;  // K: numbers in a set and main numbers in a draw
    int highest_number = 0;   // M: numbers run from 1 to M
    int bonus_numbers = 0;    // B: bonus numbers in a draw
    int recent_draws = 0;     // R: recent draws shown and used, equal to K

    // ---- Prize tiers ----
    // Tiers run from "1等" to the lowest tier; a set wins the lowest tier with 3 main hits, in
    // ロト７ only together with a bonus hit.
    int lowest_tier = 0;
    bool lowest_tier_needs_bonus = false;

    // ---- Names and texts ----
    std::string lottery_name;       // the lottery's label name, "ロト７"
    std::string main_window_title;  // "７Vorel"
    std::string tier_subtitle;      // menu and About subtitle, "〜６等を当てたい〜"
    std::string draw_history_file;  // the past-draws file beside the program, "match7.txt"
    std::string set_list_file;      // default name of a saved set list, "７Vorel.txt"
    std::string choice_list_file;  // default name of a saved choice list, "７Vorelチョイス.txt"
    std::string hit_list_file;     // default name of an exported hit list, "７Vorelヒット.txt"
    // Caption of the recent-draw generator box: how many numbers the five newest draws hold.
    std::string recent_generator_caption;  // "35"
    std::string results_page_path;         // "/takarakuji/loto/loto7/index.html"
    // Between position and count in the hit window's "ヒット数：" text: "/" or " / ".
    std::string hit_count_separator;

    // ---- Web pages (our own addresses, never built from data) ----
    std::string about_web_log_url;  // opened by the About box's right-hand star; empty: none
    std::string banner_first_url;   // the choice window's banner
    std::string banner_second_url;  // the banner's "2" button

    // ---- Jump number lists ----
    int smallest_list_highest = 0;  // the smallest-number list runs "01" to this
    int largest_list_lowest = 0;    // the largest-number list runs from this to M
    int any_list_opening = 0;       // the any-number list opens on this number

    // ---- Behaviour that differs between the programs ----
    // The drawer button places the choice window beside the main window before showing it.
    bool drawer_places_choice_window = false;
    // The main list's first position routine also rewrites the recent-draw panel's texts.
    bool highlight_rewrites_panel_texts = false;
    // The choice window's last number column also lights its lamp for "1" to "9".
    bool choice_last_column_accepts_one_digit = false;

    // ---- Main window size ----
    int main_window_width = 0;
    int main_window_height = 0;

    // ---- The three games ----
    static const GameProfile& Vorel7();
    static const GameProfile& Vorel6();
    static const GameProfile& Vorel5();
    // All three, in the order vorel7, vorel6, vorel5.
    static const std::array<const GameProfile*, 3>& All();

    // ---- Texts built from the values above ----
    std::string MenuTitle() const;               // "Vorel 〜６等を当てたい〜"
    std::string MissingDrawFileMessage() const;  // "match7.txtがありません"
    std::string ResultsPageUrl() const;          // site + results page path
    std::string VersionText() const;             // "バージョン " + the project's version
    std::string AnyListOpeningText() const;      // "18"
    // Tier label of tier 1 to the lowest ("1等"); the losing label outside that range.
    std::string TierLabel(int tier) const;
    std::string LowestTierLabel() const { return TierLabel(lowest_tier); }
    std::vector<std::string> TierLabels() const;  // "1等" to the lowest tier
    // "ヒット数：" + position + separator + count; "ヒット数：0" when the count is 0 or less.
    std::string HitCountText(int position, int count) const;

    // ---- Sizes and indexes that follow from K, M, B and R ----
    int FieldsPerDrawLine() const { return numbers_per_set + bonus_numbers; }
    int DrawButtonCount() const { return numbers_per_set + bonus_numbers; }
    // The K positions of the selected set that the strip painters read (mathG1 ...).
    int PositionCount() const { return numbers_per_set; }
    // Columns of the set lists: K number columns, then the prize and mark columns; the hit
    // list adds the row-number column.
    int ResultColumn() const { return numbers_per_set; }
    int MarkColumn() const { return numbers_per_set + 1; }
    int HitRowNumberColumn() const { return numbers_per_set + 2; }
    int SetListColumnCount() const { return numbers_per_set + 2; }
    int HitListColumnCount() const { return numbers_per_set + 3; }

    // The recent-draw list holds elements 0 to R·(K + B): element 0 the draw file's count line,
    // then the main numbers of the R draws, then all their bonus numbers.
    int RecentDrawListUpperBound() const { return recent_draws * FieldsPerDrawLine(); }
    // Element of main number p (0 to K-1) of draw r (0 to R-1): K·r + p + 1.
    int MainNumberElement(int draw, int position) const {
        return numbers_per_set * draw + position + 1;
    }
    // Element of bonus number b (0 to B-1) of draw r: R·K + B·r + b + 1.
    int BonusNumberElement(int draw, int bonus) const {
        return recent_draws * numbers_per_set + bonus_numbers * draw + bonus + 1;
    }
    // The main numbers of the five newest draws, elements K·(R−5)+1 to K·R, which the
    // recent-draw filter and the recent-draw generator use.
    int FiveNewestFirstElement() const { return numbers_per_set * (recent_draws - 5) + 1; }
    int FiveNewestLastElement() const { return numbers_per_set * recent_draws; }

    // ---- Control names that differ between the programs ----
    // Main draw button j (1 to K): "match1Button" ...
    std::string MainDrawButtonName(int j) const;
    // Bonus draw button b (1 to B): "bonus1Button", "bonus2Button"; "bonusButton" with one.
    std::string BonusDrawButtonName(int b) const;
    // All K + B draw buttons, main ones first.
    std::vector<std::string> DrawButtonNames() const;
    // Resting caption of main draw button j: the full-width digit "１" ...
    std::string MainDrawButtonCaption(int j) const;

    // The recent-draw panel: row r (0 for the oldest draw shown, R-1 the newest) is lettered
    // 'a' + r. Its caption is the label name, "過去", R − r in full width, "："
    // ("ロト７過去７：" for row a of vorel7); its labels are "a_Text1" ... for the main numbers
    // and "a_Textb1", "a_Textb2" (two bonus numbers) or "a_Textb" (one) for the bonus numbers.
    char RecentDrawRowLetter(int row) const { return static_cast<char>('a' + row); }
    std::string RecentDrawRowCaption(int row) const;
    std::string RecentDrawMainLabelName(int row, int j) const;   // j from 1 to K
    std::string RecentDrawBonusLabelName(int row, int b) const;  // b from 1 to B
};

// The game of this program. Each program sets it first thing at start-up; until then (and in
// tests that never set it) it is vorel7.
void SetCurrentGame(const GameProfile& profile);
const GameProfile& Game();

// Makes a game current for the lifetime of the object and restores the previous one after:
// for tests that run the same behaviour in each of the three games.
class ScopedGame {
  public:
    explicit ScopedGame(const GameProfile& profile);
    ~ScopedGame();
    ScopedGame(const ScopedGame&) = delete;
    ScopedGame& operator=(const ScopedGame&) = delete;

  private:
    GameProfile previous_;
};

}  // namespace game
