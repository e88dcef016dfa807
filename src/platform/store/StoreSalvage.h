// Reading back what a damaged store file still holds, row by row, without writing to it. The table
// is scanned in rowid order; past a page that cannot be read the scan looks for the first rowid it
// can reach again (doubling the jump, then halving back), so one bad page costs only its own rows.
// The key index then names the rows that were missed: each is tried alone, and what is still
// unreadable is counted as lost (a lower bound when the index is damaged too).
#pragma once

#include <string>
#include <vector>

#include "platform/store/StoreSqlite.h"

namespace jigsaw {

struct SalvagedRows {
    std::vector<StoreRow> rows;
    int lost = 0;
    bool lostIsLowerBound = false;  // the index could not be read whole: more rows may be gone
    std::string error;              // why nothing at all could be read, if so
};

class StoreSalvage {
public:
    static SalvagedRows Read(const std::string& path);
};

}  // namespace jigsaw
