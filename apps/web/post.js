// For tests: the game's state as the simulator's last line, and where a UI control is.
Module['sabreState'] = function() {
  return UTF8ToString(_sabre_state());
};
Module['sabreControl'] = function(path) {
  var size = lengthBytesUTF8(path) + 1;
  var text = _malloc(size);
  stringToUTF8(path, text, size);
  var out = UTF8ToString(_sabre_control(text));
  _free(text);
  return out;
};
