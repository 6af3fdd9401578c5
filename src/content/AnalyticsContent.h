#pragma once
#include <string>

class ContentFile;

// The attribution app token of a services settings file ("attributionToken=..."); empty, with an
// error naming the file and line, when it is missing or not 12 lowercase letters or digits.
std::string ReadAttributionToken(const ContentFile& file);

// Reads the token from `assetsDir`/services.txt and registers the analytics start-up, which then
// waits for the publisher kit. Returns the number of errors reported.
int StartAnalytics(const std::string& assetsDir);
