<r><resource name="broken" type="texts" x</r>
