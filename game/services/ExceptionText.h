#pragma once
#include <exception>
#include <string>

// What an error says, for a log line: the message of a standard exception, else a placeholder.
std::string ExceptionText(const std::exception_ptr& error);
