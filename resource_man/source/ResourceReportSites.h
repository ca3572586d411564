#pragma once
#include "ErrorReport.h"

// The places the resource manager's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSitePackDamaged{"resource_man\\source\\cResourcesContainer", 72};
inline constexpr cReportSite kSiteResourceNotCreated{"resource_man\\source\\cResourcesContainer", 112};
inline constexpr cReportSite kSiteFolderUnreadable{"resource_man\\source\\cResourcesContainer", 123};
inline constexpr cReportSite kSiteUnknownResourceType{"resource_man\\source\\cResourcesContainer", 128};
inline constexpr cReportSite kSiteDescriptionUnopened{"resource_man\\source\\cResourcesContainer", 160};
inline constexpr cReportSite kSiteTextTableDamaged{"resource_man\\source\\cTextsResource", 63};
