#pragma once

// The library is built with hidden visibility so only the SDK's own entry points leave it.
#define QOPLAY_EXPORT extern "C" __attribute__((visibility("default")))
