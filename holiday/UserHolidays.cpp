#include "holiday/UserHolidays.h"

#include "common/Date.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_set>
#include <variant>

using namespace std::chrono;

namespace {

// Full-width digits, separators and spaces read like their ASCII forms.
constexpr struct {
    std::string_view Wide;
    char Ascii;
} WideForms[] = {
    {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'},
    {"５", '5'}, {"６", '6'}, {"７", '7'}, {"８", '8'}, {"９", '9'},
    {"／", '/'}, {"－", '-'}, {"～", '-'}, {"〜", '-'}, {"　", ' '},
};

std::string Narrowed(std::string_view Key) {
    std::string Out;
    Out.reserve(Key.size());
    while (!Key.empty()) {
        const auto Wide = std::find_if(std::begin(WideForms), std::end(WideForms),
                                       [&](const auto& F) { return Key.starts_with(F.Wide); });
        if (Wide != std::end(WideForms)) {
            Out += Wide->Ascii;
            Key.remove_prefix(Wide->Wide.size());
        } else {
            Out += Key.front();
            Key.remove_prefix(1);
        }
    }
    return Out;
}

std::string_view Trimmed(std::string_view Text) {
    const auto First = Text.find_first_not_of(" \t");
    if (First == std::string_view::npos) return {};
    return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// A part of a date: digits only, leading zeros allowed, at most 9999.
std::optional<int> Number(std::string_view Text) {
    Text = Trimmed(Text);
    if (Text.empty()) return std::nullopt;
    int Value = 0;
    for (const char C : Text) {
        if (C < '0' || C > '9') return std::nullopt;
        Value = Value * 10 + (C - '0');
        if (Value > 9999) return std::nullopt;
    }
    return Value;
}

// One side of a key; Year 0 means every year.
struct TKeyDay {
    int Year, Month, Day;
};

std::variant<TKeyDay, TUnreadableKind> ParseDay(std::string_view Text) {
    std::optional<int> Parts[3];
    int Count = 0;
    for (;;) {
        const auto Slash = Text.find('/');
        if (Count == 3) return ukNoSuchForm;
        Parts[Count++] = Number(Text.substr(0, Slash));
        if (!Parts[Count - 1]) return ukNoSuchForm;
        if (Slash == std::string_view::npos) break;
        Text.remove_prefix(Slash + 1);
    }
    if (Count < 2) return ukNoSuchForm;
    const TKeyDay Day =
        Count == 3 ? TKeyDay{*Parts[0], *Parts[1], *Parts[2]} : TKeyDay{0, *Parts[0], *Parts[1]};
    // Every year, 29 February is a day: it counts in the leap years.
    const int Length = Day.Year == 0 ? (Day.Month == 2 ? 29 : DaysInMonth(2001, Day.Month))
                                     : DaysInMonth(Day.Year, Day.Month);
    if ((Count == 3 && Day.Year < 1) || Length == 0 || Day.Day < 1 || Day.Day > Length)
        return ukNoSuchDay;
    return Day;
}

sys_days DaysOf(const TKeyDay& Day) {
    return year{Day.Year} / Day.Month / Day.Day;
}

} // namespace

void TUserHolidays::Clear() {
    FNames.clear();
    FEveryYear.clear();
    FDated.clear();
    FUnreadable.clear();
}

// A full-width "＝", as the Japanese input method types it, splits a line as "=" does, and
// the first of the two splits it: the settings text has split at "=" already, so a "＝"
// in the key comes first. A line with neither is no form of a day.
void TUserHolidays::AddLine(int Line, std::string_view Key, std::string_view Value, bool Bare) {
    constexpr std::string_view WideEquals = "＝";
    const std::string Text = Bare ? std::string(Key) : std::string(Key) + "=" + std::string(Value);
    const size_t Wide = Key.find(WideEquals);
    if (Wide != std::string_view::npos) {
        const std::string_view Rest = std::string_view(Text).substr(Wide + WideEquals.size());
        const size_t Space = Rest.find_first_not_of(" \t");
        return Add(Line, Key.substr(0, Wide),
                   Space == std::string_view::npos ? std::string_view() : Rest.substr(Space), Text);
    }
    if (Bare) {
        FUnreadable.push_back({Line, Text, ukNoSuchForm});
        return;
    }
    Add(Line, Key, Value, Text);
}

void TUserHolidays::Add(int Line, std::string_view Key, std::string_view Value,
                        std::string_view Text) {
    const std::string Narrow = Narrowed(Key);
    const auto Dash = Narrow.find('-');
    using TSide = std::variant<TKeyDay, TUnreadableKind>;
    const TSide First = ParseDay(std::string_view(Narrow).substr(0, Dash));
    const TSide Last =
        Dash == std::string::npos ? First : ParseDay(std::string_view(Narrow).substr(Dash + 1));
    const auto Refuse = [&](TUnreadableKind Kind) {
        FUnreadable.push_back({Line, std::string(Text), Kind});
    };
    const auto Is = [](const TSide& Side, TUnreadableKind Kind) {
        const auto* Found = std::get_if<TUnreadableKind>(&Side);
        return Found && *Found == Kind;
    };
    // A form that is no form outweighs a day that does not exist.
    if (Is(First, ukNoSuchForm) || Is(Last, ukNoSuchForm)) return Refuse(ukNoSuchForm);
    if (Is(First, ukNoSuchDay) || Is(Last, ukNoSuchDay)) return Refuse(ukNoSuchDay);
    const TKeyDay From = std::get<TKeyDay>(First), To = std::get<TKeyDay>(Last);
    if ((From.Year == 0) != (To.Year == 0)) return Refuse(ukNoSuchForm);

    const uint32_t Order = static_cast<uint32_t>(FNames.size());
    // Whole months from (FromMonth, FromDay) to (ToMonth, ToDay) under one key base.
    const auto AddPieces = [&](std::vector<TPiece>& Pieces, int Base, int FromMonth, int FromDay,
                               int ToMonth, int ToDay) {
        for (int M = FromMonth; M <= ToMonth; ++M)
            Pieces.push_back({Base + M, Order, static_cast<uint8_t>(M == FromMonth ? FromDay : 1),
                              static_cast<uint8_t>(M == ToMonth ? ToDay : 31)});
    };
    if (From.Year == 0) {
        // Every year; a range whose end comes before its start runs over the year's end.
        if (std::pair(To.Month, To.Day) < std::pair(From.Month, From.Day)) {
            AddPieces(FEveryYear, 0, From.Month, From.Day, 12, 31);
            AddPieces(FEveryYear, 0, 1, 1, To.Month, To.Day);
        } else {
            AddPieces(FEveryYear, 0, From.Month, From.Day, To.Month, To.Day);
        }
    } else {
        const sys_days Start = DaysOf(From), End = DaysOf(To);
        if (End < Start) return Refuse(ukBackwards);
        // The same day a year later is one day too many; 29 February's is 1 March.
        if (End >= sys_days{year{From.Year + 1} / From.Month / From.Day})
            return Refuse(ukLongerThanYear);
        for (int Y = From.Year; Y <= To.Year; ++Y)
            AddPieces(FDated, (Y - 1) * 12 - 1, Y == From.Year ? From.Month : 1,
                      Y == From.Year ? From.Day : 1, Y == To.Year ? To.Month : 12,
                      Y == To.Year ? To.Day : 31);
    }
    FNames.push_back(Value.empty() ? "休日" : std::string(Value));
}

void TUserHolidays::Index() {
    for (auto* Pieces : {&FEveryYear, &FDated})
        std::stable_sort(Pieces->begin(), Pieces->end(),
                         [](const TPiece& A, const TPiece& B) { return A.Key < B.Key; });
    SetMonth(FYear, FMonth);
}

void TUserHolidays::SetMonth(int Year, int Month) {
    FYear = Year;
    FMonth = Month;
    FDays = 0;
    const bool Valid = Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12;
    FDayCount = Valid ? DaysInMonth(Year, Month) : 0;
    const auto Find = [](const std::vector<TPiece>& Pieces, int32_t Key) {
        const auto Range =
            std::equal_range(Pieces.begin(), Pieces.end(), TPiece{Key, 0, 0, 0},
                             [](const TPiece& A, const TPiece& B) { return A.Key < B.Key; });
        return TRange{static_cast<size_t>(Range.first - Pieces.begin()),
                      static_cast<size_t>(Range.second - Pieces.begin())};
    };
    FEveryYearMonth = Valid ? Find(FEveryYear, Month) : TRange();
    FDatedMonth = Valid ? Find(FDated, (Year - 1) * 12 - 1 + Month) : TRange();
    for (const auto Pieces :
         {this->Month(FEveryYear, FEveryYearMonth), this->Month(FDated, FDatedMonth)})
        for (const TPiece& P : Pieces) {
            // Days past the month's end (29 February of a common year) are no days.
            const int Last = std::min<int>(P.Last, FDayCount);
            if (Last >= P.First) FDays |= (uint64_t{2} << Last) - (uint64_t{1} << P.First);
        }
}

std::vector<std::string_view> TUserHolidays::HolidayNames(int Day) const {
    std::vector<std::string_view> Names;
    if (Day < 1 || Day > FDayCount || !((FDays >> Day) & 1)) return Names;
    // Each month's pieces are in the file's order already (the sort kept it): the two lists
    // merged give the lines in the file's order, and a set of the names given keeps the
    // whole linear in the lines over the day.
    const auto Covering = [&](std::span<const TPiece> Pieces) {
        std::vector<uint32_t> Orders;
        for (const TPiece& P : Pieces)
            if (P.First <= Day && Day <= P.Last) Orders.push_back(P.Order);
        return Orders;
    };
    const std::vector<uint32_t> EveryYear = Covering(Month(FEveryYear, FEveryYearMonth)),
                                Dated = Covering(Month(FDated, FDatedMonth));
    std::vector<uint32_t> Lines(EveryYear.size() + Dated.size());
    std::merge(EveryYear.begin(), EveryYear.end(), Dated.begin(), Dated.end(), Lines.begin());
    std::unordered_set<std::string_view> Given;
    for (const uint32_t Order : Lines)
        if (Given.insert(FNames[Order]).second) Names.push_back(FNames[Order]);
    return Names;
}

std::string TUserHolidays::HolidayName(int Day) const {
    std::string Name;
    for (const std::string_view Own : HolidayNames(Day)) {
        if (!Name.empty()) Name += "・";
        Name += Own;
    }
    return Name;
}

namespace {

// A notice's text as the system holds it: in UTF-16 code units.
size_t Utf16Units(std::string_view Utf8) {
    size_t Units = 0;
    for (const char C : Utf8) {
        const auto Byte = static_cast<unsigned char>(C);
        Units += (Byte & 0xC0) != 0x80; // one a character...
        Units += Byte >= 0xF0;          // ...and a surrogate pair past U+FFFF
    }
    return Units;
}

// Built by append: GCC 12 warns falsely (-Wrestrict) about "..." + std::string.
std::string Rest(size_t Count) {
    std::string Text = "ほか ";
    return Text.append(std::to_string(Count)).append(" 行");
}

} // namespace

std::string UnreadableNotice(const std::vector<TUnreadableLine>& Lines, size_t* Named) {
    // The notice holds 255 UTF-16 units in all; each line's text is cut at 24 characters.
    constexpr size_t NoticeUnits = 255, Shown = 24;
    std::string Notice;
    size_t Count = 0;
    for (; Count < Lines.size(); ++Count) {
        const std::string& Text = Lines[Count].Text;
        size_t Cut = 0, Characters = 0;
        while (Cut < Text.size() && Characters < Shown) {
            ++Characters;
            // Past the continuation bytes of one UTF-8 character.
            for (++Cut;
                 Cut < Text.size() && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80;)
                ++Cut;
        }
        std::string Line = Notice.empty() ? "" : "\n";
        Line.append(std::to_string(Lines[Count].Line)).append("行目: ").append(Text, 0, Cut);
        if (Cut < Text.size()) Line += "…";
        // Room is kept for the count of the lines after this one.
        const size_t After = Lines.size() - Count - 1;
        const size_t Tail = After == 0 ? 0 : 1 + Utf16Units(Rest(After));
        if (Utf16Units(Notice) + Utf16Units(Line) + Tail > NoticeUnits) break;
        Notice += Line;
    }
    if (Count < Lines.size())
        Notice.append(Notice.empty() ? "" : "\n").append(Rest(Lines.size() - Count));
    if (Named) *Named = Count;
    return Notice;
}
