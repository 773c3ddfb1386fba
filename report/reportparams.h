#pragma once
// Report parameters: values given when a report is run for the ":NAME"
// parameters of its queries that have no master (the invoices of one
// customer). A value is typed by its form: a whole number, a decimal number,
// an ISO date (kept as its text, as the databases compare dates), or text.
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/exceptions.h"

namespace kv {

class TComponent;

// A parameter that no query uses, or one that a query uses and was not given.
KV_EXCEPTION(EReportParameter, Exception)

using TReportParams = std::vector<std::pair<std::string, std::string>>;

// Sets every ":NAME" parameter of the queries without a master that root
// owns, closing those queries so that they run again with the new values.
// Raises EReportParameter naming the parameter (and the query) when a given
// parameter is used by no such query or a used one is left without a value;
// nothing is changed then. True when a query took values: the report is to
// be laid out again.
bool SetReportParams(TComponent* root, const TReportParams& params);

}  // namespace kv
