/*
 * Turns a layout back into the text form of a cube file. Of() collects one token per field in
 * drawing order, and Text() consumes them in that same order, so both walk the one list of drawn
 * faces.
 */
#include "Puzzle/Layout/CubeDrawing.h"

#include <array>
#include <cstddef>
#include <sstream>

#include "Puzzle/Layout/CubeNet.h"
#include "Puzzle/Layout/CubeTokens.h"

namespace rollover {

namespace {

// The faces in the order the net is usually drawn.
constexpr std::array<CubeFace, 6> kDrawnFaces = {CubeFace::Top,  CubeFace::Front, CubeFace::Bottom,
                                                 CubeFace::Left, CubeFace::Right, CubeFace::Back};

}  // namespace

CubeDrawing CubeDrawing::Of(const CubeLayout& layout) {
    CubeDrawing drawing;
    drawing.size = layout.Size();
    const std::size_t perFace = static_cast<std::size_t>(drawing.size * drawing.size);
    for (const CubeFace face : kDrawnFaces) {
        // The layout stores its faces in the order of CubeFace, not in drawing order, so each is
        // cut out by its enum value: at size 3, Front (2) covers fields 18 to 26.
        const auto first = layout.Fields().begin() +
                           static_cast<std::ptrdiff_t>(static_cast<std::size_t>(face) * perFace);
        for (auto field = first; field != first + static_cast<std::ptrdiff_t>(perFace); ++field) {
            drawing.tokens.push_back(WriteCubeToken(*field));
        }
    }
    return drawing;
}

std::string CubeDrawing::Text(const std::string& comment) const {
    std::ostringstream text;
    if (!comment.empty()) {
        text << "# " << comment << "\n";
    }
    text << "size " << size << "\n";
    const std::size_t n = static_cast<std::size_t>(size);
    std::size_t token = 0;
    for (const CubeFace face : kDrawnFaces) {
        text << "\n" << FaceName(face) << "\n";
        for (std::size_t row = 0; row < n; ++row) {
            std::string line;
            for (std::size_t column = 0; column < n; ++column, ++token) {
                line += "  " + tokens.at(token);
                // Pads one-character tokens to two, so that columns line up beside tokens with one
                // modifier; the padding left at the row's end is stripped below.
                line.append(tokens.at(token).size() < 2 ? 2 - tokens.at(token).size() : 0, ' ');
            }
            while (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            text << line << "\n";
        }
    }
    return text.str();
}

}  // namespace rollover
