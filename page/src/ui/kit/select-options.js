// A settings chooser drawn from a table of choices ({ id, label } each),
// with `chosen` selected.
export function showChoices(select, choices, chosen) {
  select.replaceChildren(
    ...choices.map(({ id, label }) => {
      const option = document.createElement('option');
      option.value = id;
      option.textContent = label;
      return option;
    }),
  );
  select.value = chosen;
}
