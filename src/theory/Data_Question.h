// One question as handed to the screens; each request makes a fresh record the caller owns.
#pragma once

#include <string>
#include <vector>

struct Data_Question {
  std::string m_Id;                   ///< qid; the picture is m_Id + "_0"
  std::string m_Question;             ///< question text
  std::vector<std::string> m_Answer;  ///< answer options, option 0 first
  std::string m_Result;               ///< correct option indexes, still in the "," form
  std::string m_Explain;              ///< explanation text
};
