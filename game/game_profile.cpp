/*
 * Builds one fixed profile per game on first use and keeps a separate, replaceable copy of one of
 * them as the current game. SetCurrentGame overwrites that copy in place and Game() hands out a
 * reference to it, so code that asks again after a switch reads the new values while the three
 * originals stay unchanged. The text and name builders read only the profile they are called on,
 * never the current game, so they also work on a profile that is not current.
 */
#include "game/game_profile.h"

#include "game/game_texts.h"
#include "game/number_text.h"

// The project's version, shown in the About box. The build passes it in; this is the version of
// the sources when it does not.
#ifndef VOREL_VERSION
#define VOREL_VERSION "1.0.0"
#endif

namespace game {

namespace {

GameProfile MakeVorel7() {
    GameProfile p;
    p.program_name = "vorel7";
    p.numbers_per_set = 7;
    p.highest_number = 37;
    p.bonus_numbers = 2;
    p.recent_draws = 7;
    p.lowest_tier = 6;
    p.lowest_tier_needs_bonus = true;
    p.lottery_name = "ロト７";
    p.main_window_title = "７Vorel";
    p.tier_subtitle = "〜６等を当てたい〜";
    p.draw_history_file = "match7.txt";
    p.set_list_file = "７Vorel.txt";
    p.choice_list_file = "７Vorelチョイス.txt";
    p.hit_list_file = "７Vorelヒット.txt";
    // Stored as text, not derived, so it must be kept in step with the counts above:
    // FiveNewestFirstElement gives 7·(7−5)+1 = 15 and FiveNewestLastElement 49, which is 35
    // elements.
    p.recent_generator_caption = "35";
    p.results_page_path = "/takarakuji/loto/loto7/index.html";
    p.hit_count_separator = "/";
    p.about_web_log_url = kOfficialSite;
    // The banner picture opens the official site, its "2" button the game's results page.
    p.banner_first_url = kOfficialSite;
    // ResultsPageUrl() reads results_page_path of this same object, so the path has to be assigned
    // first; earlier, the address would be the site alone.
    p.banner_second_url = p.ResultsPageUrl();
    p.smallest_list_highest = 20;
    p.largest_list_lowest = 20;
    p.any_list_opening = 18;
    p.drawer_places_choice_window = true;
    p.highlight_rewrites_panel_texts = false;
    p.choice_last_column_accepts_one_digit = true;
    p.main_window_width = 486;
    p.main_window_height = 608;
    return p;
}

GameProfile MakeVorel6() {
    GameProfile p;
    p.program_name = "vorel6";
    p.numbers_per_set = 6;
    p.highest_number = 43;
    // With a single bonus number the bonus names carry no index, so BonusDrawButtonName gives
    // "bonusButton" here and "bonus1Button" in vorel7.
    p.bonus_numbers = 1;
    p.recent_draws = 6;
    p.lowest_tier = 5;
    p.lowest_tier_needs_bonus = false;
    p.lottery_name = "ロト６";
    p.main_window_title = "６Vorel";
    p.tier_subtitle = "〜５等を当てたい〜";
    p.draw_history_file = "match6.txt";
    p.set_list_file = "６Vorel.txt";
    p.choice_list_file = "６Vorelチョイス.txt";
    p.hit_list_file = "６Vorelヒット.txt";
    p.recent_generator_caption = "30";
    p.results_page_path = "/takarakuji/loto/loto6/index.html";
    p.hit_count_separator = "/";
    p.about_web_log_url = "";
    // The banner picture opens the official site, its "2" button the game's results page.
    p.banner_first_url = kOfficialSite;
    p.banner_second_url = p.ResultsPageUrl();
    p.smallest_list_highest = 20;
    p.largest_list_lowest = 20;
    p.any_list_opening = 21;
    p.drawer_places_choice_window = true;
    p.highlight_rewrites_panel_texts = false;
    p.choice_last_column_accepts_one_digit = false;
    p.main_window_width = 466;
    p.main_window_height = 608;
    return p;
}

GameProfile MakeVorel5() {
    GameProfile p;
    p.program_name = "vorel5";
    p.numbers_per_set = 5;
    p.highest_number = 31;
    p.bonus_numbers = 1;
    // Five is the smallest count the five-newest range works with: FiveNewestFirstElement gives
    // 5·(5−5)+1 = 1, while 4 draws would give −4.
    p.recent_draws = 5;
    p.lowest_tier = 4;
    p.lowest_tier_needs_bonus = false;
    p.lottery_name = "ミニロト";
    p.main_window_title = "５Vorel";
    p.tier_subtitle = "〜４等を当てたい〜";
    p.draw_history_file = "match5.txt";
    p.set_list_file = "５Vorel.txt";
    p.choice_list_file = "５Vorelチョイス.txt";
    p.hit_list_file = "５Vorelヒット.txt";
    p.recent_generator_caption = "25";
    p.results_page_path = "/takarakuji/loto/miniloto/index.html";
    // The blanks are part of the text: HitCountText(3, 12) gives "ヒット数：3 / 12" here and
    // "ヒット数：3/12" in the other two games.
    p.hit_count_separator = " / ";
    p.about_web_log_url = "";
    // The banner picture opens the official site, its "2" button the game's results page.
    p.banner_first_url = kOfficialSite;
    p.banner_second_url = p.ResultsPageUrl();
    p.smallest_list_highest = 20;
    p.largest_list_lowest = 15;
    p.any_list_opening = 17;
    p.drawer_places_choice_window = false;
    p.highlight_rewrites_panel_texts = true;
    p.choice_last_column_accepts_one_digit = false;
    p.main_window_width = 433;
    p.main_window_height = 608;
    return p;
}

// The static is a copy of the vorel7 profile, made on the first call, so assigning through the
// returned reference cannot alter Vorel7() itself.
GameProfile& Current() {
    static GameProfile current = GameProfile::Vorel7();
    return current;
}

}  // namespace

const GameProfile& GameProfile::Vorel7() {
    static const GameProfile profile = MakeVorel7();
    return profile;
}

const GameProfile& GameProfile::Vorel6() {
    static const GameProfile profile = MakeVorel6();
    return profile;
}

const GameProfile& GameProfile::Vorel5() {
    static const GameProfile profile = MakeVorel5();
    return profile;
}

// The pointers refer to function-local statics, which stay at one address until the program ends,
// so callers may keep them and must not delete them.
const std::array<const GameProfile*, 3>& GameProfile::All() {
    static const std::array<const GameProfile*, 3> all = {&Vorel7(), &Vorel6(), &Vorel5()};
    return all;
}

std::string GameProfile::MenuTitle() const {
    return "Vorel " + tier_subtitle;
}

std::string GameProfile::MissingDrawFileMessage() const {
    return draw_history_file + kMissingFileSuffix;
}

// The site text ends without a slash, so results_page_path has to begin with one.
std::string GameProfile::ResultsPageUrl() const {
    return kResultsSite + results_page_path;
}

// The prefix and the version are both character arrays, which + cannot join; turning the first
// into a std::string makes the sum valid. A version passed in by the build must therefore be a
// quoted string literal.
std::string GameProfile::VersionText() const {
    return std::string(kVersionPrefix) + VOREL_VERSION;
}

std::string GameProfile::AnyListOpeningText() const {
    return TwoDigit(any_list_opening);
}

// With a lowest tier of 6, tiers 1 to 6 are numbered, while 0 and 7 both give the losing label, so
// a caller can pass a "no prize" value without testing it first.
std::string GameProfile::TierLabel(int tier) const {
    if (tier < 1 || tier > lowest_tier) return kLosingLabel;
    return Str(tier) + kTierSuffix;
}

std::vector<std::string> GameProfile::TierLabels() const {
    std::vector<std::string> labels;
    for (int tier = 1; tier <= lowest_tier; ++tier) labels.push_back(TierLabel(tier));
    return labels;
}

// Only the count is tested. The position is printed as given, even when it is 0 or larger than the
// count.
std::string GameProfile::HitCountText(int position, int count) const {
    if (count <= 0) return kEmptyHitCountText;
    return "ヒット数：" + Str(position) + hit_count_separator + Str(count);
}

std::string GameProfile::MainDrawButtonName(int j) const {
    return "match" + Str(j) + "Button";
}

// The index is ignored when the game has one bonus number, so any b gives the same name.
std::string GameProfile::BonusDrawButtonName(int b) const {
    if (bonus_numbers == 1) return "bonusButton";
    return "bonus" + Str(b) + "Button";
}

// The order is fixed: index j − 1 holds main button j and index K + b − 1 bonus button b. In
// vorel7 "bonus1Button" is therefore at index 7 of 9.
std::vector<std::string> GameProfile::DrawButtonNames() const {
    std::vector<std::string> names;
    for (int j = 1; j <= numbers_per_set; ++j) names.push_back(MainDrawButtonName(j));
    for (int b = 1; b <= bonus_numbers; ++b) names.push_back(BonusDrawButtonName(b));
    return names;
}

std::string GameProfile::MainDrawButtonCaption(int j) const {
    return FullWidthNumber(j);
}

// Rows count up from the oldest draw while the caption counts down to the newest: with 7 recent
// draws, row 6 is captioned 7 − 6 = １.
std::string GameProfile::RecentDrawRowCaption(int row) const {
    return lottery_name + "過去" + FullWidthNumber(recent_draws - row) + "：";
}

// The letter becomes a one-character string first; adding a plain char to the literal would move a
// pointer instead of joining text.
std::string GameProfile::RecentDrawMainLabelName(int row, int j) const {
    return std::string(1, RecentDrawRowLetter(row)) + "_Text" + Str(j);
}

std::string GameProfile::RecentDrawBonusLabelName(int row, int b) const {
    const std::string stem = std::string(1, RecentDrawRowLetter(row)) + "_Textb";
    if (bonus_numbers == 1) return stem;
    return stem + Str(b);
}

// References obtained from Game() stay valid and show the new values, but pointers into the old
// profile's strings may not survive the assignment.
void SetCurrentGame(const GameProfile& profile) {
    Current() = profile;
}

const GameProfile& Game() {
    return Current();
}

// The initialiser runs before the body, so previous_ receives the old game. It has to be a full
// copy, because a reference to Game() would show the new profile after the switch.
ScopedGame::ScopedGame(const GameProfile& profile) : previous_(Game()) {
    SetCurrentGame(profile);
}

// Nested objects must end in reverse order of creation, as block scope ensures; otherwise an inner
// object would put back a game that an outer one had already replaced.
ScopedGame::~ScopedGame() {
    SetCurrentGame(previous_);
}

}  // namespace game
