#pragma once
// Input scripts: one JSON object a line, `t` in seconds of run time; each event applies on the first frame
// that starts at or after `t`. Blank lines and lines starting with "//" are skipped.
//   {"t":1.0,"pointer":"down","x":640,"y":400}   {"t":1.1,"pointer":"move","x":650,"y":410}
//   {"t":2.5,"pointer":"up"}   {"t":3,"key":"back","state":"down"}   {"t":4,"press":"PlayBtn"}
//   {"t":5,"focus":false}   {"t":6,"pause":true}

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/euler.h"

namespace toval {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Press, Focus, Pause };
    double t = 0.0;
    Kind kind = Kind::PointerMove;
    std::optional<Vec2> position;
    std::string name;   // the key, or the control to press
    bool flag = false;  // focus / pause
    int line = 0;
};

struct InputScript {
    std::vector<InputEvent> events;  // in the order of their times (stable for equal times)

    // Parses the text of `fileName`; on failure returns nothing and sets `error` to
    // "FILE:LINE:COLUMN: problem", the column that of the key at fault.
    static std::optional<InputScript> parse(const std::string& text, const std::string& fileName, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // The line that `parse` reads back as `event` (its time, kind, position, name and flag).
    static std::string line(const InputEvent& event);
};

// Writes events to a file as an input script, one line each as it comes (a run that is killed keeps what
// it wrote): what --record makes, for --input to replay.
class InputScriptWriter {
public:
    // On failure returns nothing and sets `error` to "FILE: problem".
    static std::optional<InputScriptWriter> open(const std::string& path, std::string& error);
    void write(const InputEvent& event);

private:
    std::ofstream file_;
};

}  // namespace toval
