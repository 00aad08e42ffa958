// The record the tool starts with.
#pragma once

#include "record/config_record.h"

namespace quorvel {

// A model-0 ("QT731x") record holding the factory values.
ConfigRecord FactoryRecord();

}  // namespace quorvel
