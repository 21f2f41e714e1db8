#pragma once
#include <string>

// The item panel's page: the built-in one, or the user's template with its placeholders filled.
namespace news {

std::string BuiltInItemPage(const std::string& title, const std::string& description,
                            const std::string& timeText);

// Only the first "##title##", "##description##" and "##time##" are filled, in that order.
std::string FillItemTemplate(std::string templateText, const std::string& title,
                             const std::string& description, const std::string& timeText);

// The text as it is saved line by line: every line ended by CR LF.
std::string AsCrLfLines(const std::string& text);

}  // namespace news
