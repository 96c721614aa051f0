#pragma once

#include "support/LibraryFixture.h"

// Metadata texts that cannot be decoded: each one makes the whole file unreadable.
inline const char* const damagedMetaCases[] = {
    R"({"sheets": {"a.md": {"favorite": "true"}}})",
    R"({"sheets": {}, "lock": {"salt": "c2FsdA==", "check": "Y2hlY2s="}})",
    R"({"sheets": {}, "smartGroups": [{"id": "6F1C2A9E-0B7D-4E55-9A4F-3D2C1B0A9E8F"}]})",
    R"({"sheets": {"a.md": {"goalTarget": 12.5}}})",
    R"({"sheets": {}, "groupGoals": {"Román": {"target": null}}})",
    R"({"sheets": null})",
    R"({"groupOrder": {}})",
    R"({"sheets": {"a.md": null}})",
    R"({"sheets": {}, "lockedGroups": ["A", null]})",
    R"({"sheets": {}, "smartGroups": [{"id": "not-a-uuid", "name": "x"}]})",
    R"({"sheets": {}, "publications": {"X": {"Y": {"postID": "1", "date": "2024-01-01"}}}})",
    R"({"sheets": {}, "groupGoals": {"R": {"target": 1e300}}})",
    R"({"sheets": {"a.md": {"aliases": "Jana"}}})",
    R"({"sheets": {}, "groupStyles": {"R": {"icon": 5}}})",
    R"([])",
    "{\"sheets\": {}",
    "",
};
