program flag(input, output);
var i, t: integer; sorted: boolean; a: array[1..5] of integer;
begin
  for i := 1 to 5 do a[i] := (i * 3) mod 5;
  repeat
    sorted := true;
    for i := 1 to 4 do
      if a[i] > a[i + 1] then
      begin t := a[i]; a[i] := a[i + 1]; a[i + 1] := t; sorted := false end
  until sorted;
  writeln(sorted, not sorted:7, sorted = false)
end.
text after the end
