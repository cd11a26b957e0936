/*
 * Builds, once, the fixed list of variants every file is replayed under, each with a readable name
 * that lists its switches.
 */
#include "ReplayVariants.h"

namespace replay {

namespace {

std::string PlacementName(swift::Field70Placement placement)
{
    switch (placement) {
    case swift::Field70Placement::OwnLine:
        return "own";
    case swift::Field70Placement::SameLine:
        return "same";
    case swift::Field70Placement::Either:
        break;
    }
    return "either";
}

std::string SwitchesName(const data::TProcSettings& s)
{
    // For example, the switches give "own,kaz0,idn1,rnn0".
    return PlacementName(s.Field70) + ",kaz" + (s.KAZ1048 ? "1" : "0") + ",idn" +
           (s.IDN_CRC_ONLY ? "1" : "0") + ",rnn" + (s.RNN_CHK ? "1" : "0");
}

std::vector<Variant> MakeVariants()
{
    using enum swift::Field70Placement;
    std::vector<Variant> variants;
    // This makes 3 × 2 × 2 × 2 = 24 variants with the REGS table beside the file; the two below
    // bring the total to 26, all within the 64 bits of a stored mask.
    for (const auto placement : {OwnLine, SameLine, Either})
        for (const bool kaz1048 : {false, true})
            for (const bool idnCrcOnly : {true, false})
                for (const bool rnnCheck : {false, true}) {
                    data::TProcSettings settings;
                    settings.Field70 = placement;
                    settings.KAZ1048 = kaz1048;
                    settings.IDN_CRC_ONLY = idnCrcOnly;
                    settings.RNN_CHK = rnnCheck;
                    variants.push_back({SwitchesName(settings), settings, RegsSum::BesideFile});
                }
    const data::TProcSettings defaults;
    // The default switches are read twice more, with a delivered sum that matches and one that
    // does not.
    variants.push_back({SwitchesName(defaults) + ",regs-ok", defaults, RegsSum::Matching});
    variants.push_back({SwitchesName(defaults) + ",regs-bad", defaults, RegsSum::Wrong});
    return variants;
}

} // namespace

const std::vector<Variant>& AllVariants()
{
    // The list is built on first use. Because stored masks index into it, its order must stay
    // fixed.
    static const std::vector<Variant> variants = MakeVariants();
    return variants;
}

} // namespace replay
