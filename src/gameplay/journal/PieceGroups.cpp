/*
 * Writes the joined groups of a board's loose pieces as text and joins them again from that text.
 * Text visits the pieces in board order and writes a group when it meets its first member; Join
 * parses the lists and merges their pieces through PuzzlePieceGroup. Text writes pieceIndex while
 * Join uses the numbers as positions in board.pieces, so the round trip needs the two to agree.
 */
#include "gameplay/journal/PieceGroups.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "board/PuzzleController.h"
#include "board/PuzzlePieceGroup.h"
#include "platform/core/Log.h"

namespace jigsaw {

namespace {

// For "3,4,8|9,10|" this gives {3,4,8} and {9,10}; the last '|' leaves an empty text, which ends
// the loop. A list with fewer than two usable numbers is dropped, as it joins nothing.
std::vector<std::vector<int>> Parse(std::string_view text) {
    std::vector<std::vector<int>> groups;
    while (!text.empty()) {
        const size_t end = text.find('|');
        std::string_view group = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::vector<int> members;
        while (!group.empty()) {
            const size_t comma = group.find(',');
            const std::string_view number = group.substr(0, comma);
            int index = -1;
            const auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
            // from_chars stops at the first character it cannot use, so "12x" reads 12 without an
            // error; comparing the end pointer refuses it. A negative number passes here and is
            // dropped in Join.
            if (ec != std::errc{} || at != number.data() + number.size()) {
                Log::Warning("piece groups: '{}' is not a piece index; skipped", number);
            } else {
                members.push_back(index);
            }
            group = comma == std::string_view::npos ? std::string_view{} : group.substr(comma + 1);
        }
        if (members.size() > 1) groups.push_back(std::move(members));
    }
    return groups;
}

}  // namespace

std::string PieceGroups::Text(const PuzzleController& board) {
    std::string text;
    std::vector<const PuzzlePieceGroup*> written;
    for (const PuzzlePiecePtr& p : board.pieces) {
        const PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*p);
        // Later members find their group already in written and are passed over.
        if (group == nullptr || p->IsAssemble() || std::find(written.begin(), written.end(), group) != written.end())
            continue;
        written.push_back(group);
        std::vector<int> members;
        for (const PuzzlePiecePtr& m : group->puzzlePieces) members.push_back(m->pieceIndex);
        // Sorting makes the text independent of the order in which the pieces were joined.
        std::sort(members.begin(), members.end());
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0) text += ',';
            text += std::to_string(members[i]);
        }
        text += '|';
    }
    return text;
}

void PieceGroups::Join(PuzzleController& board, std::string_view text) {
    const int count = static_cast<int>(board.pieces.size());
    for (std::vector<int>& members : Parse(text)) {
        // The range test must come first, since it guards the lookup in board.pieces.
        std::erase_if(members, [&](int i) { return i < 0 || i >= count || board.pieces[static_cast<size_t>(i)]->IsAssemble(); });
        if (members.size() < 2) continue;
        const PuzzlePiecePtr& first = board.pieces[static_cast<size_t>(members.front())];
        // Every member touches one joined before it, though not always the one listed before it.
        std::vector<int> waiting(members.begin() + 1, members.end());
        bool joined = true;
        // Each success restarts the scan, because the new member may be the neighbour an earlier
        // one lacked. With 3,4,8 where 4 touches only 8, 4 fails, 8 joins, then 4 joins. A full
        // scan without a join ends the loop.
        while (!waiting.empty() && joined) {
            joined = false;
            for (size_t w = 0; w < waiting.size(); ++w) {
                const PuzzlePiecePtr& piece = board.pieces[static_cast<size_t>(waiting[w])];
                if (!PuzzlePieceGroup::MergeGroupsOrPieces(piece, first, board, true, true, false, Vector3::Zero(), false,
                                                           Quaternion::Identity()))
                    continue;
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(w));
                joined = true;
                break;
            }
        }
        if (!waiting.empty()) Log::Warning("piece groups: {} pieces could not join their group again", waiting.size());
    }
    board.CreateUngroupedPiecesList();
}

}  // namespace jigsaw
