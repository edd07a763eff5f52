// The host commands of the user's word lists.
#pragma once

#include <string>

#include "framework/invoke.h"

namespace varqel::userwords {

// {isam, fale, namaloom, english, folder}.
framework::InvokeAnswer list_user_words();
// null once the word is in its list (already there or added).
framework::InvokeAnswer add_user_word(std::string category, std::string word);
// null once the system's file browser has been started on the folder.
framework::InvokeAnswer open_user_words_folder();

}  // namespace varqel::userwords
