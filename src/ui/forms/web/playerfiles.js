// The page side of the player's files (playerfiles.cpp): a download of bytes the program
// gives, and the browser's file picker, whose files are read here and handed over once the
// program has its answer, a record queued for the picker's input (page.js's queue).
//
// Quirks:
// - A picker opens only within a few seconds of the player's press or key, which the
//   program's answer to a menu choice always is.
// - A browser that never tells of a cancelled picker leaves its choice pending: the next
//   choice ends that one first, with no files.
// - A download's address lives on a while after its click: some browsers fetch it later.

mergeInto(LibraryManager.library, {
  $PlayerFiles__deps: ["$Forms"],
  $PlayerFiles: {
    answers: {},
    pending: 0,

    answer: function (input, files) {
      if (PlayerFiles.answers[input] !== undefined) {
        return;
      }
      PlayerFiles.answers[input] = files;
      if (PlayerFiles.pending === input) {
        PlayerFiles.pending = 0;
      }
      Forms.push(Forms.record("chosen", input, null));
    },

    // A file's bytes, or null where it is larger than largest or cannot be read.
    read: function (file, largest) {
      var chosen = {name: file.name, size: file.size, bytes: null};
      if (file.size > largest) {
        return Promise.resolve(chosen);
      }
      return file.arrayBuffer().then(function (buffer) {
        if (buffer.byteLength <= largest) {
          chosen.bytes = new Uint8Array(buffer);
        }
        return chosen;
      }, function () {
        return chosen;
      });
    },
  },

  forms_give_file__deps: ["$PlayerFiles"],
  forms_give_file: function (name, data, size) {
    var blob = new Blob([HEAPU8.subarray(data, data + size)], {type: "application/octet-stream"});
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
    }, 60000);
  },

  forms_choose_files__deps: ["$PlayerFiles"],
  forms_choose_files: function (input, largest, most) {
    if (PlayerFiles.pending) {
      PlayerFiles.answer(PlayerFiles.pending, []);
    }
    var element = Forms.elements[input];
    if (!element) {
      PlayerFiles.answer(input, []);
      return;
    }
    PlayerFiles.pending = input;
    element.type = "file";
    element.multiple = true;
    element.hidden = true;
    element.addEventListener("change", function () {
      var files = Array.from(element.files || []);
      // Too many files chosen (a whole folder of them) are told by their names alone.
      var readable = files.length <= most ? largest : -1;
      Promise.all(files.map(function (file) {
        return PlayerFiles.read(file, readable);
      })).then(function (chosen) {
        PlayerFiles.answer(input, chosen);
      });
    });
    element.addEventListener("cancel", function () {
      PlayerFiles.answer(input, []);
    });
    element.click();
  },

  forms_chosen_count__deps: ["$PlayerFiles"],
  forms_chosen_count: function (input) {
    var files = PlayerFiles.answers[input];
    return files ? files.length : 0;
  },

  forms_chosen_name__deps: ["$PlayerFiles"],
  forms_chosen_name: function (input, index) {
    return Forms.newString(PlayerFiles.answers[input][index].name);
  },

  forms_chosen_size__deps: ["$PlayerFiles"],
  forms_chosen_size: function (input, index) {
    return PlayerFiles.answers[input][index].size;
  },

  forms_chosen_length__deps: ["$PlayerFiles"],
  forms_chosen_length: function (input, index) {
    var bytes = PlayerFiles.answers[input][index].bytes;
    return bytes ? bytes.length : -1;
  },

  forms_chosen_copy__deps: ["$PlayerFiles"],
  forms_chosen_copy: function (input, index, into) {
    HEAPU8.set(PlayerFiles.answers[input][index].bytes, into);
  },

  forms_chosen_forget__deps: ["$PlayerFiles"],
  forms_chosen_forget: function (input) {
    delete PlayerFiles.answers[input];
    if (PlayerFiles.pending === input) {
      PlayerFiles.pending = 0;
    }
  },
});
