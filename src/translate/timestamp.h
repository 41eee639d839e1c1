#pragma once

#include <ctime>
#include <string>

namespace mf {

// `when` in UTC as PO headers write times: "2024-05-01 12:00+0000".
std::string po_timestamp(std::time_t when);

// The same for now.
std::string po_timestamp_now();

}  // namespace mf
