#pragma once

// The list's filter in a translation project: which entries it shows.

#include <QString>
#include <array>

#include "translate/project.h"

namespace mf::app {

enum class StatusFilter { All, Untranslated, Translated, NeedsReview };

inline constexpr std::array<StatusFilter, 4> all_status_filters() {
    return {StatusFilter::All, StatusFilter::Untranslated, StatusFilter::Translated,
            StatusFilter::NeedsReview};
}

inline QString status_filter_name(StatusFilter filter) {
    switch (filter) {
        case StatusFilter::Untranslated:
            return QStringLiteral("Untranslated");
        case StatusFilter::Translated:
            return QStringLiteral("Translated");
        case StatusFilter::NeedsReview:
            return QStringLiteral("Needs review");
        case StatusFilter::All:
            break;
    }
    return QStringLiteral("All");
}

// An entry with an empty original has nothing to translate, so it is
// never among the untranslated ones, as the progress does not count it.
inline bool filter_shows(StatusFilter filter, const mf::ProjectEntry& entry) {
    switch (filter) {
        case StatusFilter::Untranslated:
            return entry.status == mf::EntryStatus::Untranslated && !entry.original.text.empty();
        case StatusFilter::Translated:
            return entry.status == mf::EntryStatus::Translated;
        case StatusFilter::NeedsReview:
            return entry.status == mf::EntryStatus::NeedsReview;
        case StatusFilter::All:
            break;
    }
    return true;
}

}  // namespace mf::app
