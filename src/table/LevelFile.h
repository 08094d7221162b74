// The packaged deal files: the deal a stage plays, read through the resource store.
#pragma once

#include <cstdint>

#include "model/Level.h"

class LevelFile {
public:
    // The packaged deal "Level/{id}"; a cleared deal when there is none. A file that is no deal, or
    // holds another set of cards than the 52, stops the game naming it.
    static Level::Data Load(int64_t _id);
    // Authoring: writes "{id}.txt" into the packaged deal folder.
    static void Save(int64_t _id, const Level::Data& _data);
};
